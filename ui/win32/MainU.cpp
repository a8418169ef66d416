/*
 * Builds and runs the program's one window on Win32. The constructor registers the window class
 * once, creates a top-level window whose client area is the 916 × 453 layout scaled to the
 * screen's pixels per inch, and creates the child controls in tab order; LayOut places the docked
 * ones on every resize. WindowProcedure finds the form through the window's user data and hands
 * each message to HandleMessage, and button clicks reach MainForm's handlers through Command, each
 * inside Guarded. The show sequence (FormShow, centring, the first FormResize) runs once, before
 * the window is visible, or on the first restore of a window started minimised. The remaining
 * methods are the form's side of MainForm: box texts, focus, selection, widths, titles, message
 * boxes, closing and quitting.
 */
#include "ui/win32/MainU.h"

#include <commctrl.h>

#include <cstdio>
#include <stdexcept>

#include "base/Unicode.h"
#include "database/DictionaryDatabase.h"
#include "ui/ControlData.h"
#include "ui/win32/ApplicationTitle.h"
#include "ui/win32/BusyCursor.h"
#include "ui/win32/MessageBoxes.h"
#include "ui/win32/ScreenPlacement.h"
#include "ui/win32/Utf16Text.h"

namespace toolkit = zelk::ui::win32;

namespace {

constexpr wchar_t kWindowClass[] = L"TfrmMian";

// The form's layout at 96 pixels per inch: its client area, the bars and
// the sizes the toolkit does not give.
constexpr int kClientWidth = 916;
constexpr int kClientHeight = 453;
// Each height goes through Scaled before use; LayOut stacks the menu, the sentence panel and the
// status bar and gives the web panel the rest: at 96 pixels per inch, 453 − 41 − 136 − 19 = 257,
// the height in the web panel's state block.
constexpr int kMenuHeight = 41;
constexpr int kSentencePanelHeight = 136;
constexpr int kStatusBarHeight = 19;
constexpr int kEditHeight = 24;      // one line of the font and the box's frame
constexpr int kCheckBoxHeight = 21;  // the caption's line and the box

// Background of the result box, returned for it from WM_CTLCOLORSTATIC together with
// resultBackground_.
constexpr COLORREF kMoneyGreen = RGB(192, 220, 192);

// The controls' identifiers; none is IDOK or IDCANCEL, which Enter and Esc send.
enum ControlId : int {
    // Each later identifier counts up by one from 100; Command routes clicks by these values.
    kStatusBar = 100,
    kMenuPanel,
    kCloseButton,
    kSplitButton,
    kCopyButton,
    kSplitAndCopyButton,
    kKuCheckBox,
    kEditPanel,
    kKeyBox,
    kReplacementBox,
    kQueryButton,
    kSaveButton,
    kDeleteButton,
    kSentencePanel,
    kSentenceLabel,
    kResultLabel,
    kSentenceBox,
    kResultBox,
    kWebPanel,
};

void RegisterWindowClass() {
    // The static initialiser runs once: a failed registration is remembered, and every later call
    // throws again without retrying.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpfnWndProc = DefWindowProcW;  // replaced at creation
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
        windowClass.hIconSm = static_cast<HICON>(
            LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A system colour index plus one is the form a class background brush takes for that
        // colour.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered) throw std::runtime_error("The window class cannot be registered");
}

// The class name is compared without regard to case; only BS_PUSHBUTTON and BS_DEFPUSHBUTTON lie
// at or below BS_DEFPUSHBUTTON, so the 库 check box is not a push button and Enter leaves it alone.
bool IsPushButton(HWND control) {
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    return lstrcmpiW(name, L"Button") == 0 &&
           (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
}

// The sentence box takes a pasted text whole, as the Qt box holds it: a
// single-line edit control would keep only its first line. Line ends become
// LF; the box stays one line high.
LRESULT CALLBACK PasteWholeText(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    // Every other message goes on to the edit control's own handling.
    if (message != WM_PASTE) return DefSubclassProc(box, message, wParam, lParam);
    // With no Unicode text on the clipboard, or the clipboard held by another window, the paste
    // does nothing and the box keeps its text.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(box)) return 0;
    std::wstring text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = units;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    std::wstring lines;
    lines.reserve(text.size());
    // Example: "a\r\nb\rc" becomes "a\nb\nc": the CR before an LF is dropped and the LF is copied
    // on the next pass, while the CR alone becomes an LF.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r') {
            lines += text[i];
        } else if (i + 1 == text.size() || text[i + 1] != L'\n') {
            lines += L'\n';  // CR alone; CR LF keeps its LF
        }
    }
    // TRUE makes the replacement undoable; the text replaces the selection, or goes in at the
    // caret when nothing is selected.
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(lines.c_str()));
    return 0;
}

}  // namespace

TfrmMian::TfrmMian(MainWindowOptions options) : MainForm(std::move(options.toolPage)) {
    RegisterWindowClass();
    const HDC screen = GetDC(nullptr);
    // Read once; Scaled uses it for every size the window gives its controls.
    dotsPerInch_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    // The layout fills a client area of 916 × 453 (924 × 480 with the frame
    // of the system it was drawn on).
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // Example at 120 pixels per inch: MulDiv(916, 120, 96) = 1145 and MulDiv(453, 120, 96) = 566
    // (566.25 rounded).
    RECT outer{0, 0, Scaled(kClientWidth), Scaled(kClientHeight)};
    // Grows the rectangle by the caption and frame of this style (no menu bar), so the created
    // window's client area has exactly the scaled size.
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    handle_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, L"frmMian", style, CW_USEDEFAULT,
                              CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!handle_) throw std::runtime_error("The window cannot be created");
    // The pointer is stored before the procedure is swapped in, so the first message
    // WindowProcedure gets already finds the form; messages during CreateWindowExW went to
    // DefWindowProcW.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure));
    // A constructor that throws runs no destructor: the window is destroyed here before the error
    // goes on.
    try {
        CreateControls(options);
    } catch (...) {
        DestroyWindow(handle_);
        throw;
    }
    // Message boxes are owned by this window only once every control exists.
    toolkit::SetMessageBoxOwner(handle_);
}

TfrmMian::~TfrmMian() {
    toolkit::SetMessageBoxOwner(nullptr);
    // Clearing the user data first sends the messages of DestroyWindow to DefWindowProcW rather
    // than to a form being destroyed; IsWindow covers a window already destroyed through WM_CLOSE.
    if (handle_ && IsWindow(handle_)) {
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
    // The web panel, font and brush go only after the window and its controls no longer use them.
    WebBrowser1.reset();
    if (font_) DeleteObject(font_);
    if (resultBackground_) DeleteObject(resultBackground_);
}

int TfrmMian::Scaled(int pixels) const {
    // MulDiv rounds to the nearest integer: at 120 pixels per inch a 75-pixel button becomes
    // 93.75, rounded to 94.
    return MulDiv(pixels, dotsPerInch_, 96);
}

void TfrmMian::CreateControls(const MainWindowOptions& options) {
    // 宋体 with a character height of 16 pixels, GB2312's character set.
    font_ = CreateFontW(-Scaled(16), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, L"宋体");
    resultBackground_ = CreateSolidBrush(kMoneyGreen);

    // Creation order is tab order: the tool bar (with the maintenance panel
    // before 库), the sentence boxes, the web panel; the status bar is no stop.
    pnlMenu.Create(handle_, kMenuPanel, true);
    btnClose.Create(pnlMenu.Handle(), kCloseButton, L"关闭");
    btnZelk.Create(pnlMenu.Handle(), kSplitButton, L"拆分");
    btnCopy.Create(pnlMenu.Handle(), kCopyButton, L"复制");
    btnZelkAndCopy.Create(pnlMenu.Handle(), kSplitAndCopyButton, L"拆分并复制");
    pnlEdit.Create(pnlMenu.Handle(), kEditPanel, false);
    chr1.Create(pnlEdit.Handle(), kKeyBox, false);
    chr2.Create(pnlEdit.Handle(), kReplacementBox, false);
    btnOK.Create(pnlEdit.Handle(), kQueryButton, L"查询");
    btnSave.Create(pnlEdit.Handle(), kSaveButton, L"保存");
    btnDel.Create(pnlEdit.Handle(), kDeleteButton, L"删除");
    cbKu.Create(pnlMenu.Handle(), kKuCheckBox, L"库");
    // Hidden until the 库 check box asks for it through SetPanelVisible.
    pnlEdit.SetVisible(false);

    MPanel1.Create(handle_, kSentencePanel, false);
    edt1.Create(MPanel1.Handle(), kSentenceBox, false);
    edt2.Create(MPanel1.Handle(), kResultBox, true);
    MLabel1.Create(MPanel1.Handle(), kSentenceLabel, L"原始句子");
    MLabel2.Create(MPanel1.Handle(), kResultLabel, L"拆分后句子");
    // The database's initial sentence, UTF-8, is converted to UTF-16 and then to the wide string
    // the control takes.
    edt1.SetText(toolkit::ToWide(zelk::base::Utf8ToUtf16(zelk::db::kInitialSentence)));
    SetWindowSubclass(edt1.Handle(), PasteWholeText, 0, 0);

    if (options.webPanel) {
        // Its height is the 257 pixels LayOut leaves between the sentence panel and the status bar
        // at 96 pixels per inch.
        const std::vector<std::uint8_t> state =
            zelk::ui::control_data::MakeBlock({24236, 6800});  // 916 × 257 pixels
        WebBrowser1 = std::make_unique<TWebBrowser>();
        WebBrowser1->Create(handle_, kWebPanel, state);
    }
    StatusBar1 = CreateWindowExW(
        0, STATUSCLASSNAMEW, L"",
        WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_NORESIZE | CCS_NOPARENTALIGN, 0, 0, 0, 0,
        handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusBar)),
        GetModuleHandleW(nullptr), nullptr);
    if (!StatusBar1) throw std::runtime_error("The window cannot make its status bar");

    // The panels and the status bar are not in this list and keep the font they have.
    for (TWinControl* control : std::initializer_list<TWinControl*>{
             &btnClose, &btnZelk, &btnCopy, &btnZelkAndCopy, &cbKu, &chr1, &chr2, &btnOK, &btnSave,
             &btnDel, &edt1, &edt2, &MLabel1, &MLabel2})
        control->SetFont(font_);
    // Fixed bounds first, then the properties, then the docked layout, which needs every control
    // including the status bar.
    PlaceControls();
    SetInitialMetadata();
    LayOut();
}

void TfrmMian::PlaceControls() {
    // The controls that are not docked keep their place in their panel.
    btnClose.SetBounds(Scaled(1), Scaled(1), Scaled(75), Scaled(39));
    btnZelk.SetBounds(Scaled(76), Scaled(1), Scaled(75), Scaled(39));
    btnCopy.SetBounds(Scaled(151), Scaled(1), Scaled(75), Scaled(39));
    btnZelkAndCopy.SetBounds(Scaled(226), Scaled(1), Scaled(111), Scaled(39));
    cbKu.SetBounds(Scaled(337), Scaled(1), Scaled(41), Scaled(kCheckBoxHeight));
    pnlEdit.SetBounds(Scaled(378), Scaled(1), Scaled(411), Scaled(39));
    chr1.SetBounds(Scaled(8), Scaled(8), Scaled(49), Scaled(kEditHeight));
    chr2.SetBounds(Scaled(64), Scaled(7), Scaled(89), Scaled(kEditHeight));
    btnOK.SetBounds(Scaled(160), Scaled(8), Scaled(75), Scaled(25));
    btnSave.SetBounds(Scaled(240), Scaled(8), Scaled(75), Scaled(25));
    btnDel.SetBounds(Scaled(328), Scaled(8), Scaled(75), Scaled(25));
    MLabel1.SetBounds(Scaled(8), Scaled(16), Scaled(64), Scaled(16));
    MLabel2.SetBounds(Scaled(8), Scaled(72), Scaled(80), Scaled(16));
    edt1.SetBounds(Scaled(8), Scaled(40), Scaled(897), Scaled(kEditHeight));
    edt2.SetBounds(Scaled(8), Scaled(96), Scaled(897), Scaled(kEditHeight));
}

void TfrmMian::SetInitialMetadata() {
    // The values the layout gives the family's own properties.
    for (TMLabel* label : {&MLabel1, &MLabel2}) label->SetProperty("MOid", 0);
    for (TMcxButton* button :
         {&btnClose, &btnZelk, &btnCopy, &btnZelkAndCopy, &btnOK, &btnSave, &btnDel})
        button->SetProperty("MValInt", 0);
    for (TMcxTextEdit* box : {&edt1, &edt2, &chr1, &chr2}) {
        box->SetProperty("MOid", 0);
        box->SetProperty("MReadonlyLevel", 0);
        box->SetProperty("MNotNull", false);
        box->SetProperty("MEqual", false);
        box->SetProperty("MSave", false);
    }
    cbKu.SetProperty("MOid", 0);
    cbKu.SetProperty("MReadonlyLevel", 0);
    cbKu.SetProperty("MNotNull", false);
    cbKu.SetProperty("MSave", false);
}

// Places the docked controls: the tool bar and the sentence panel at the
// top, the status bar at the bottom, the web panel in what is left.
void TfrmMian::LayOut() {
    RECT client;
    GetClientRect(handle_, &client);
    const int width = client.right;
    const int height = client.bottom;
    // Example at 96 pixels per inch and a 453-pixel client area: the web panel starts at 41 + 136
    // = 177 and is 257 high; std::max keeps its height at 0 when the window is shorter than the
    // three bars.
    const int menu = Scaled(kMenuHeight);
    const int sentences = Scaled(kSentencePanelHeight);
    const int status = Scaled(kStatusBarHeight);
    pnlMenu.SetBounds(0, 0, width, menu);
    MPanel1.SetBounds(0, menu, width, sentences);
    MoveWindow(StatusBar1, 0, height - status, width, status, TRUE);
    if (WebBrowser1) {
        MoveWindow(WebBrowser1->Handle(), 0, menu + sentences, width,
                   std::max(0, height - menu - sentences - status), TRUE);
    }
}

// --- Showing -----------------------------------------------------------------

void TfrmMian::Show(int showCommand) {
    // A minimised start shows the window without activating it; the show sequence waits for the
    // first restore, in WM_SIZE.
    const bool minimised = showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE ||
                           showCommand == SW_SHOWMINNOACTIVE || showCommand == SW_FORCEMINIMIZE;
    if (minimised) {
        ShowWindow(handle_, SW_SHOWMINNOACTIVE);
        return;
    }
    RunShowSequence();
    // Maximising commands maximise; every other command, SW_SHOWDEFAULT for one, shows the window
    // normal.
    ShowWindow(handle_, showCommand == SW_SHOWMAXIMIZED || showCommand == SW_MAXIMIZE
                            ? SW_SHOWMAXIMIZED
                            : SW_SHOWNORMAL);
    SetForegroundWindow(handle_);
    // When FormShow left the focus outside the window, the close button takes it.
    if (!GetFocus() || !IsChild(handle_, GetFocus())) SetFocus(btnClose.Handle());
}

// The show sequence, then the placement: before the window is visible.
void TfrmMian::RunShowSequence() {
    // The flag lets whichever of Show and WM_SIZE comes first run the sequence, and only once.
    if (!showSequencePending_) return;
    showSequencePending_ = false;
    Guarded([this] { FormShow(); });
    toolkit::CentreOnScreen(handle_);
    // shown_ is set before the first FormResize, so WM_SIZE messages during FormShow and the
    // centring do not call FormResize early.
    shown_ = true;
    Guarded([this] { FormResize(); });
}

// --- Messages ------------------------------------------------------------------

LRESULT CALLBACK TfrmMian::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    auto* form = reinterpret_cast<TfrmMian*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Without a form (before the constructor stores it, or after the destructor clears it) the
    // message gets default handling.
    if (!form) return DefWindowProcW(window, message, wParam, lParam);
    return form->HandleMessage(message, wParam, lParam);
}

LRESULT TfrmMian::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // Laid out on every size change, minimising included; FormResize runs only for sizes
            // of a shown, non-minimised window.
            LayOut();
            if (wParam != SIZE_MINIMIZED && showSequencePending_) {
                RunShowSequence();  // the first restore of a window started minimised
                if (!GetFocus()) SetFocus(btnClose.Handle());
            } else if (shown_ && wParam != SIZE_MINIMIZED) {
                Guarded([this] { FormResize(); });
            }
            return 0;
        case WM_COMMAND:
            // Button and check box clicks arrive as BN_CLICKED; IDOK arrives when Enter is
            // pressed. Other notifications, such as the edit boxes', are ignored.
            if (HIWORD(wParam) == BN_CLICKED || LOWORD(wParam) == IDOK) Command(LOWORD(wParam));
            return 0;
        case WM_CTLCOLORSTATIC:
            // An edit control asks its parent with WM_CTLCOLORSTATIC only when read-only or
            // disabled; the result box gets the green background.
            if (reinterpret_cast<HWND>(lParam) == edt2.Handle()) {
                SetBkColor(reinterpret_cast<HDC>(wParam), kMoneyGreen);
                return reinterpret_cast<LRESULT>(resultBackground_);
            }
            break;
        case WM_SETCURSOR:
            // While busy the window shows the wait cursor instead of the class's arrow.
            if (BusyCursor::Shown()) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            break;
        case WM_ACTIVATE:
            // The control that had the focus has it again when the window is
            // active again (after a message box, another program).
            if (LOWORD(wParam) == WA_INACTIVE) {
                focusBeforeDeactivation_ = GetFocus();
            } else if (focusBeforeDeactivation_ && IsWindow(focusBeforeDeactivation_) &&
                       IsWindowVisible(focusBeforeDeactivation_)) {
                SetFocus(focusBeforeDeactivation_);
                return 0;
            }
            break;
        case WM_CLOSE:
            // When CloseRequested refuses, the window stays; DestroyWindow leads to WM_DESTROY and
            // the end of the message loop.
            if (CloseRequested()) DestroyWindow(handle_);
            return 0;
        case WM_QUERYENDSESSION:
            // The program never holds up the end of the session.
            return TRUE;
        case WM_ENDSESSION:
            // The session ends once this returns: the sentence is stored now.
            if (wParam) SessionEnd(true);
            return 0;
        case WM_DESTROY:
            toolkit::SetMessageBoxOwner(nullptr);
            // exitStatus_ carries the status Quit set, so the message loop ends with it.
            PostQuitMessage(exitStatus_);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

void TfrmMian::Command(int id) {
    switch (id) {
        case IDOK: {
            // Enter presses the button that has the focus; the window has no
            // default button.
            const HWND focus = GetFocus();
            // Only a push button in this window is pressed; with the focus in a box or on the
            // check box Enter does nothing. BM_CLICK comes back through BN_CLICKED to this method.
            if (focus && IsChild(handle_, focus) && IsPushButton(focus))
                SendMessageW(focus, BM_CLICK, 0, 0);
            return;
        }
        case kCloseButton:
            Guarded([this] { btnCloseClick(); });
            return;
        case kSplitButton:
            Guarded([this] { btnZelkClick(); });
            return;
        case kCopyButton:
            Guarded([this] { btnCopyClick(); });
            return;
        case kSplitAndCopyButton:
            Guarded([this] { btnZelkAndCopyClick(); });
            return;
        case kKuCheckBox:
            Guarded([this] { cbKuClick(); });
            return;
        case kQueryButton:
            Guarded([this] { btnOKClick(); });
            return;
        case kSaveButton:
            Guarded([this] { btnSaveClick(); });
            return;
        case kDeleteButton:
            Guarded([this] { btnDelClick(); });
            return;
        default:
            return;
    }
}

// --- The form's side of the behaviour ----------------------------------------

const TMcxTextEdit& TfrmMian::BoxControl(Box box) const {
    switch (box) {
        case Box::Sentence:
            return edt1;
        case Box::Result:
            return edt2;
        case Box::Key:
            return chr1;
        case Box::Replacement:
            return chr2;
    }
    // A value outside the enumeration falls back to the sentence box.
    return edt1;
}

std::u16string TfrmMian::BoxText(Box box) const {
    return toolkit::ToUtf16(BoxControl(box).Text());
}

void TfrmMian::SetBoxText(Box box, std::u16string_view text) {
    const std::wstring shown = toolkit::ToWide(text);
    const TMcxTextEdit& control = BoxControl(box);
    // An unchanged text leaves the control alone, so its caret and selection stay where they are.
    if (control.Text() != shown) SetWindowTextW(control.Handle(), shown.c_str());
}

bool TfrmMian::BoxModified(Box box) const {
    return SendMessageW(BoxControl(box).Handle(), EM_GETMODIFY, 0, 0) != 0;
}

void TfrmMian::FocusBox(Box box) {
    SetFocus(BoxControl(box).Handle());
}

void TfrmMian::SelectAll(Box box) {
    // Start 0 and end −1 select the whole text.
    SendMessageW(BoxControl(box).Handle(), EM_SETSEL, 0, -1);
}

bool TfrmMian::HasSelection(Box box) const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(BoxControl(box).Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // Start and end are equal when only the caret is there.
    return start != end;
}

void TfrmMian::CopySelection(Box box) {
    SendMessageW(BoxControl(box).Handle(), WM_COPY, 0, 0);
}

void TfrmMian::SetBoxWidth(Box box, int width) {
    const TMcxTextEdit& control = BoxControl(box);
    const RECT bounds = control.Bounds();
    // Only the width changes; left, top and height stay as they are.
    MoveWindow(control.Handle(), bounds.left, bounds.top, width, bounds.bottom - bounds.top, TRUE);
}

int TfrmMian::OuterWidth() const {
    RECT outer;
    // The window rectangle includes the frame: the outer width, not the client width.
    GetWindowRect(handle_, &outer);
    return outer.right - outer.left;
}

void TfrmMian::SetTitles(std::u16string_view title) {
    // Sets both the window caption and the caption of the information and error boxes.
    SetWindowTextW(handle_, toolkit::ToWide(title).c_str());
    toolkit::SetApplicationTitle(toolkit::ToWide(title));
}

bool TfrmMian::PanelRequested() const {
    return cbKu.Checked();
}

void TfrmMian::SetPanelVisible(bool visible) {
    pnlEdit.SetVisible(visible);
}

void TfrmMian::NavigateWebPanel(std::u16string_view address) {
    // Without a web panel nothing is navigated.
    if (WebBrowser1) WebBrowser1->Navigate(address);
}

void TfrmMian::Repaint() {
    // RDW_UPDATENOW paints the window and all its children before returning, so they are drawn
    // even while a long task follows.
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

std::unique_ptr<zelk::ui::BusyIndicator> TfrmMian::ShowBusy() {
    return std::make_unique<BusyCursor>();
}

void TfrmMian::ShowInformation(std::u16string_view text) {
    toolkit::ShowInformation(text);
}

zelk::ui::ConfirmAnswer TfrmMian::Confirm(std::u16string_view text) {
    return toolkit::Confirm(text);
}

void TfrmMian::ShowError(std::u16string_view message) {
    toolkit::ShowError(message);
}

void TfrmMian::CloseWindow() {
    // Sent, so CloseRequested and any destruction are over before this returns; PostClose queues
    // the same message to run after the current handler ends.
    SendMessageW(handle_, WM_CLOSE, 0, 0);
}

void TfrmMian::PostClose() {
    PostMessageW(handle_, WM_CLOSE, 0, 0);
}

void TfrmMian::Quit(int status) {
    // Ends the message loop, an open message box's first, without asking
    // the window to close again.
    exitStatus_ = status;
    PostQuitMessage(status);
}

void TfrmMian::ReportToLog(std::string_view message) {
    // The line goes both to the debugger's output and to standard error, flushed so it is out
    // before the program ends.
    const std::string line = std::string(message) + "\n";
    OutputDebugStringA(line.c_str());
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
