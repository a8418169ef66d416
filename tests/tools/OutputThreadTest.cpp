// Standard output written on a thread of its own: every part in order, and
// a failed write raised in the caller, never lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/SystemFault.h"
#include "tools/OutputThread.h"

namespace zelk::tool {
namespace {

TEST(OutputThreadTest, WritesEveryPartInOrderAsUtf8) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "zelk-output-thread-test.txt";
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::string expected;
    {
        OutputThread output(file, "the test file", base::InvalidBytes::Escaped);
        for (int i = 0; i < 5000; ++i) {
            // Parts of every length, a byte of another encoding among them.
            std::u16string part(static_cast<std::size_t>(i % 97), u'好');
            part +=
                u"\U00020BB7" + std::u16string(1, static_cast<char16_t>(0xDC80 + i % 0x80)) + u"\n";
            output.Write(part);
            for (int k = 0; k < i % 97; ++k) expected += "好";
            expected += "\U00020BB7" + std::string(1, static_cast<char>(0x80 + i % 0x80)) + "\n";
        }
        output.Finish();  // closes the file
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), expected);
    std::filesystem::remove(path);
}

TEST(OutputThreadTest, AFailedWriteIsRaisedByTheCaller) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    bool raised = false;
    try {
        OutputThread output(full, "the full disk", base::InvalidBytes::Escaped);
        // More than the stream's buffer: a write fails before Finish.
        for (int i = 0; i < 200; ++i) output.Write(std::u16string(1 << 14, u'好'));
        output.Finish();
    } catch (const platform::SystemFault& fault) {
        raised = true;
        EXPECT_NE(std::string(fault.what()).find("the full disk"), std::string::npos)
            << fault.what();
    }
    EXPECT_TRUE(raised);
}

}  // namespace
}  // namespace zelk::tool
