// The database files' key derivation against RFC 6070's vectors for
// PBKDF2-HMAC-SHA1, and a key of SQLCipher 3's size and rounds from a
// password longer than a SHA-1 block (computed with Python's hashlib).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyDerivation.h"

namespace zelk::platform {
namespace {

std::string Derived(std::string_view password, std::string_view salt, unsigned rounds,
                    std::size_t size) {
    std::vector<std::uint8_t> key(size);
    const std::vector<std::uint8_t> saltBytes(salt.begin(), salt.end());
    EXPECT_TRUE(DerivePbkdf2HmacSha1(password, saltBytes, rounds, key));
    std::string hex;
    for (const std::uint8_t byte : key) {
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 0xF];
    }
    return hex;
}

TEST(KeyDerivationTest, GivesPbkdf2HmacSha1) {
    using namespace std::string_view_literals;
    EXPECT_EQ(Derived("password", "salt", 1, 20), "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    EXPECT_EQ(Derived("password", "salt", 2, 20), "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    EXPECT_EQ(Derived("password", "salt", 4096, 20), "4b007901b765489abead49d926f721d065a429c1");
    EXPECT_EQ(Derived("passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25),
              "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
    EXPECT_EQ(Derived("pass\0word"sv, "sa\0lt"sv, 4096, 16), "56fa6aa75548099dcc37d7f03425e0c3");
    EXPECT_EQ(Derived(std::string(100, 'p'), "0123456789abcdef", 64000, 32),
              "48464e6b490b48108ae43f844ad51576833f6cb9e7b8fa2118c79264537c4731");
}

}  // namespace
}  // namespace zelk::platform
