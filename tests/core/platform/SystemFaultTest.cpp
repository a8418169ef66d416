// The system's faults: one code and its values carry what happened, and the
// English is made from them, so that other languages can word the same.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/SystemFault.h"

namespace zelk::platform {
namespace {

TEST(SystemFaultTest, EnglishIsTheCodesTemplateWithItsValues) {
    const SystemFault fault(SystemFaultCode::DefaultNotCopied, "'/usr/share/zelk/Zelk.dll'",
                            {"'/home/a/.local/share/zelk'", "No space left on device"});
    EXPECT_STREQ(fault.what(),
                 "Cannot copy the default dictionary '/usr/share/zelk/Zelk.dll' to "
                 "'/home/a/.local/share/zelk': No space left on device.");
    EXPECT_EQ(fault.code(), SystemFaultCode::DefaultNotCopied);
    EXPECT_EQ(fault.file(), "'/usr/share/zelk/Zelk.dll'");
    ASSERT_EQ(fault.values().size(), 2u);
    EXPECT_EQ(fault.values()[1], "No space left on device");
}

TEST(SystemFaultTest, ValuesGoInAsTheyAreAndOnlyPlaceholdersAreFilled) {
    // A value that looks like a placeholder is not filled again; braces that
    // name no value stay; a missing value leaves nothing.
    EXPECT_EQ(Filled("{1} and {2}", "f", {"{file}"}), "{file} and ");
    EXPECT_EQ(Filled("{c} in {file}: {x", "a.txt", {}), "{c} in a.txt: {x");
    EXPECT_EQ(Filled("", "a", {"b"}), "");
    EXPECT_STREQ(SystemFault(SystemFaultCode::DatabaseEngine, {}, {"disk I/O error"}).what(),
                 "disk I/O error");
}

TEST(SystemFaultTest, EveryCodeHasItsOwnNameAndEnglish) {
    std::set<std::string> names;
    for (int code = 0; code < kSystemFaultCodeCount; ++code) {
        const auto fault = static_cast<SystemFaultCode>(code);
        EXPECT_TRUE(names.insert(SystemFaultName(fault)).second) << SystemFaultName(fault);
        EXPECT_STRNE(SystemFaultTemplate(fault), "") << SystemFaultName(fault);
    }
    EXPECT_STREQ(SystemFaultName(static_cast<SystemFaultCode>(kSystemFaultCodeCount)), "Unknown");
}

}  // namespace
}  // namespace zelk::platform
