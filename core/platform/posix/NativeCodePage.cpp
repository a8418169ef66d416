/*
 * Converts between UTF-16 and Windows-numbered code pages through iconv, with UTF-16LE as the byte
 * form on iconv's side. An Iconv object owns one descriptor and converts into 4096-byte output
 * chunks. The three functions call it in a loop until the input is used up, treating E2BIG as a
 * full buffer and calling again. The two lenient conversions write U+FFFD or "?" and step over the
 * input that failed; the strict one stops and reports where.
 */
#include "platform/NativeCodePage.h"

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/SystemFault.h"

namespace zelk::platform {

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

// True when text[i] is a high surrogate and text[i + 1] a low one, so that the two units make one
// character.
bool StartsPair(std::u16string_view text, std::size_t i) {
    return i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
           text[i + 1] <= 0xDFFF;
}

// iconv's name for a Windows code page: 936 becomes "CP936".
std::string IconvName(CodePage codePage) {
    return "CP" + std::to_string(codePage);
}

// One iconv conversion descriptor, closed when it goes out of scope.
class Iconv {
  public:
    Iconv(const std::string& to, const std::string& from)
        : cd_(iconv_open(to.c_str(), from.c_str())) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            // EINVAL: the system has no such conversion, or could not load
            // it; glibc says EINVAL also when no file descriptor was left to
            // read the conversion's module, so ask for one to tell them apart.
            int error = errno;
            if (error == EINVAL) {
                // Duplicating descriptor 0 onto the lowest free number fails with EMFILE or ENFILE
                // when the process or the system has no descriptors left. That errno then replaces
                // EINVAL, and the fault raised is a SystemFault instead of CodePageUnavailable.
                const int probe = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
                if (probe == -1 && (errno == EMFILE || errno == ENFILE)) error = errno;
                if (probe != -1) ::close(probe);
            }
            if (error == EINVAL) {
                throw CodePageUnavailable("Code page conversion from " + from + " to " + to +
                                          " is not available on this system");
            }
            throw SystemFault(SystemFaultCode::ConversionNotStarted, {},
                              {from, to, std::strerror(error)});
        }
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts as much of [in, in + inLeft) as fits into out; returns errno or 0.
    int Convert(const char*& in, std::size_t& inLeft, std::string& out) {
        char buffer[4096];
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        // iconv moves in forward and lowers inLeft by what it consumed. On return they mark where
        // the next call resumes, or where the failing input starts.
        const std::size_t rc = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
        const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
        // Output made before an error is kept.
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        return error;
    }

  private:
    iconv_t cd_;
};

}  // namespace

std::u16string CodePageToUtf16(std::string_view text, CodePage codePage) {
    Iconv converter("UTF-16LE", IconvName(codePage));
    std::string bytes;
    const char* in = text.data();
    std::size_t inLeft = text.size();
    std::u16string out;
    const auto flush = [&] {
        // Each two bytes, low byte first, make one code unit.
        for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
            out += static_cast<char16_t>(static_cast<unsigned char>(bytes[k]) |
                                         (static_cast<unsigned char>(bytes[k + 1]) << 8));
        }
        bytes.clear();
    };
    while (inLeft > 0) {
        const int error = converter.Convert(in, inLeft, bytes);
        flush();
        // EILSEQ means an invalid sequence and EINVAL one cut off at the end of the text. Both
        // turn the byte at in into U+FFFD, and conversion resumes at the next byte. A text ending
        // halfway through a two-byte character therefore yields its complete characters followed
        // by U+FFFD.
        if (error == EILSEQ || error == EINVAL) {
            out += kReplacementCharacter;  // skip one byte that starts no character
            ++in;
            --inLeft;
        } else if (error != 0 && error != E2BIG) {
            throw SystemFault(SystemFaultCode::ConversionFailed);
        }
    }
    return out;
}

std::string Utf16ToCodePage(std::u16string_view text, CodePage codePage) {
    Iconv converter(IconvName(codePage), "UTF-16LE");
    std::string out;
    std::string input;
    input.reserve(text.size() * 2);
    // Each unit is split low byte first, to match "UTF-16LE".
    for (char16_t unit : text) {
        input += static_cast<char>(unit & 0xFF);
        input += static_cast<char>(unit >> 8);
    }
    const char* in = input.data();
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        const int error = converter.Convert(in, inLeft, out);
        if (error == EILSEQ || error == EINVAL) {
            // One character the code page lacks: a surrogate pair is one
            // character, anything else one code unit.
            const std::size_t position = (input.size() - inLeft) / 2;
            const std::size_t units = StartsPair(text, position) ? 2 : 1;
            out += '?';
            in += 2 * units;
            inLeft -= 2 * units;
        } else if (error != 0 && error != E2BIG) {
            throw SystemFault(SystemFaultCode::ConversionFailed);
        }
    }
    return out;
}

std::optional<std::size_t> CodePageToUtf16Strict(std::string_view text, CodePage codePage,
                                                 std::u16string& out) {
    // iconv's own names for these three code pages; any other number takes the "CP" form.
    const std::string name = codePage == 54936 ? "GB18030"
                             : codePage == 950 ? "BIG5"
                             : codePage == 936 ? "GBK"
                                               : IconvName(codePage);
    Iconv converter("UTF-16LE", name);
    std::string bytes;
    const char* in = text.data();
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        const int error = converter.Convert(in, inLeft, bytes);
        // in stops at the first byte iconv could not read, so its distance from the start is the
        // offset returned; a character cut off at the end reports its first byte. out is left
        // untouched in that case, since units are appended only after the loop.
        if (error == EILSEQ || error == EINVAL) return static_cast<std::size_t>(in - text.data());
        if (error != 0 && error != E2BIG) throw SystemFault(SystemFaultCode::ConversionFailed);
    }
    for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
        out += static_cast<char16_t>(static_cast<unsigned char>(bytes[k]) |
                                     (static_cast<unsigned char>(bytes[k + 1]) << 8));
    }
    return std::nullopt;
}

}  // namespace zelk::platform
