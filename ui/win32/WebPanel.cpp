/*
 * Hosts a browser control in a child STATIC window through ATL's control container, which is
 * loaded from atl.dll at run time. Create makes the host window, hands the control any stored
 * state as a stream, and keeps the container and control interfaces. Navigate uses control_
 * directly, so it needs a Create that succeeded first. Navigate asks for IWebBrowser2 on its first
 * call and keeps it. Every failure throws std::runtime_error, using FailureText where COM gives a
 * code, and the destructor releases the three interfaces it holds.
 */
#include "ui/win32/WebPanel.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/Unicode.h"
#include "ui/ControlData.h"
#include "ui/win32/Utf16Text.h"

namespace toolkit = zelk::ui::win32;

namespace {

// The WebBrowser control's class.
constexpr wchar_t kWebBrowserClass[] = L"{8856F961-340A-11D0-A96B-00C04FD705A2}";

using AtlAxWinInitFunction = BOOL(WINAPI*)();
using AtlAxCreateControlExFunction = HRESULT(WINAPI*)(LPCOLESTR, HWND, IStream*, IUnknown**,
                                                      IUnknown**, REFIID, IUnknown*);

// ATL's control container, loaded once.
AtlAxCreateControlExFunction ControlContainer() {
    // The static is set once, and a failure is kept as nullptr too, so later calls never retry the
    // load. The library is never freed, which keeps the returned pointer valid.
    static const AtlAxCreateControlExFunction create = []() -> AtlAxCreateControlExFunction {
        const HMODULE atl = LoadLibraryW(L"atl.dll");
        if (!atl) return nullptr;
        const auto init = reinterpret_cast<AtlAxWinInitFunction>(
            reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxWinInit")));
        // AtlAxWinInit has to succeed before AtlAxCreateControlEx is usable.
        if (!init || !init()) return nullptr;
        return reinterpret_cast<AtlAxCreateControlExFunction>(
            reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxCreateControlEx")));
    }();
    return create;
}

std::string HexCode(HRESULT result) {
    char text[16];
    // Eight lowercase hex digits after the unsigned cast: for example, 0x80040154 gives
    // "80040154".
    std::snprintf(text, sizeof text, "%.8lx", static_cast<unsigned long>(result));
    return text;
}

// The text of a failed call: the control's own description, without its
// trailing full stops, blanks and control characters; else the system's
// text for the code; else "OLE error" and the code.
std::string FailureText(HRESULT result) {
    std::wstring text;
    IErrorInfo* info = nullptr;
    // Only S_OK carries an error object; S_FALSE means the thread has none pending.
    if (GetErrorInfo(0, &info) == S_OK && info) {
        BSTR description = nullptr;
        if (SUCCEEDED(info->GetDescription(&description)) && description) {
            text = description;
            SysFreeString(description);
        }
        info->Release();
    }
    if (text.empty()) {
        wchar_t* system = nullptr;
        const DWORD length =
            FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, static_cast<DWORD>(result), 0,
                           reinterpret_cast<wchar_t*>(&system), 0, nullptr);
        // FormatMessageW allocated the buffer, so LocalFree releases it, and LocalFree also
        // accepts nullptr when nothing was allocated.
        if (length && system) text.assign(system, length);
        LocalFree(system);
    }
    while (!text.empty() && (text.back() == L'.' || text.back() <= L' ')) text.pop_back();
    // Reached when neither source gave any text, or the text was nothing but stops and blanks.
    if (text.empty()) return "OLE error " + HexCode(result);
    return zelk::base::Utf16ToUtf8(toolkit::ToUtf16(text));
}

// A memory stream over the stored state, for the control to load.
IStream* StoredState(std::span<const std::uint8_t> controlData) {
    // Data whose extent cannot be read gives no stream, and the control then starts without stored
    // state.
    if (!zelk::ui::control_data::ReadExtent(controlData)) return nullptr;
    IStream* stream = nullptr;
    // TRUE makes the stream free its memory when it is released.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return nullptr;
    ULONG written = 0;
    LARGE_INTEGER start{};
    if (FAILED(
            stream->Write(controlData.data(), static_cast<ULONG>(controlData.size()), &written)) ||
        FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) {
        stream->Release();
        return nullptr;
    }
    return stream;
}

}  // namespace

TWebBrowser::~TWebBrowser() {
    if (browser_) browser_->Release();
    if (control_) control_->Release();
    if (container_) container_->Release();
}

void TWebBrowser::Create(HWND parent, int id, std::span<const std::uint8_t> controlData) {
    const AtlAxCreateControlExFunction create = ControlContainer();
    if (!create)
        throw std::runtime_error("Class not registered: the control container atl.dll is missing");
    // Created at zero size and laid out later; WS_TABSTOP lets dialog navigation reach the panel.
    host_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!host_) throw std::runtime_error("The window cannot make the web panel");
    IStream* state = StoredState(controlData);
    // IID_NULL asks for no event sink.
    const HRESULT result =
        create(kWebBrowserClass, host_, state, &container_, &control_, IID_NULL, nullptr);
    // Drops this reference once the call returns, since the stream was only needed during
    // creation.
    if (state) state->Release();
    if (FAILED(result) || !control_) {
        throw std::runtime_error("The web browser control cannot be created: " +
                                 FailureText(result));
    }
}

void TWebBrowser::Navigate(std::u16string_view address) {
    if (!browser_ &&
        FAILED(control_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_)))) {
        // Kept null, so a later call asks for the interface again.
        browser_ = nullptr;
        throw std::runtime_error("Interface not supported");
    }
    // The four optional arguments passed as missing.
    VARIANT missing;
    VariantInit(&missing);
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
    BSTR url =
        SysAllocStringLen(toolkit::ToWide(address).c_str(), static_cast<UINT>(address.size()));
    const HRESULT result = browser_->Navigate(url, &missing, &missing, &missing, &missing);
    SysFreeString(url);
    if (FAILED(result)) throw std::runtime_error(FailureText(result));
}
