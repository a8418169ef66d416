/*
 * Computes PBKDF2-HMAC-SHA1 directly on OpenSSL's SHA-1 contexts. The HMAC key is padded and
 * hashed into an inner state and an outer state once, and every HMAC after that starts from a
 * plain copy of one of them. Output is made in 20-byte blocks, each the XOR of rounds chained
 * HMACs, until key is full. All intermediate state is wiped before the function returns.
 */
#include "platform/KeyDerivation.h"

// The SHA-1 of OpenSSL's low-level interface, deprecated in OpenSSL 3 for
// the EVP one: an EVP context costs an allocation a copy, and a derivation
// makes a quarter of a million of them.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>

namespace zelk::platform {
namespace {

constexpr std::size_t kBlock = SHA_CBLOCK;          // 64
constexpr std::size_t kDigest = SHA_DIGEST_LENGTH;  // 20

}  // namespace

bool DerivePbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                          unsigned rounds, std::span<std::uint8_t> key) {
    // HMAC's key, padded both ways once: each round starts from a copy of
    // the two states.
    std::array<std::uint8_t, kBlock> hmacKey{};
    // By HMAC's rule, a password longer than the 64-byte block is replaced by its 20-byte SHA-1.
    // Either way, the rest of hmacKey stays zero.
    if (password.size() > kBlock) {
        SHA1(reinterpret_cast<const unsigned char*>(password.data()), password.size(),
             hmacKey.data());
    } else {
        std::copy(password.begin(), password.end(), hmacKey.begin());
    }
    std::array<std::uint8_t, kBlock> pad;
    SHA_CTX inner, outer;
    for (std::size_t i = 0; i < kBlock; ++i) pad[i] = hmacKey[i] ^ 0x36;
    SHA1_Init(&inner);
    SHA1_Update(&inner, pad.data(), kBlock);
    for (std::size_t i = 0; i < kBlock; ++i) pad[i] = hmacKey[i] ^ 0x5c;
    SHA1_Init(&outer);
    SHA1_Update(&outer, pad.data(), kBlock);

    std::array<std::uint8_t, kDigest> u, sum;
    SHA_CTX round;
    // Block indexes count from 1 and are fed big-endian after the salt. A 32-byte key takes all of
    // block 1 and 12 bytes of block 2; an empty key computes nothing.
    for (std::uint32_t index = 1; !key.empty(); ++index) {
        const std::array<std::uint8_t, 4> bigEndian = {
            static_cast<std::uint8_t>(index >> 24), static_cast<std::uint8_t>(index >> 16),
            static_cast<std::uint8_t>(index >> 8), static_cast<std::uint8_t>(index)};
        round = inner;
        SHA1_Update(&round, salt.data(), salt.size());
        SHA1_Update(&round, bigEndian.data(), bigEndian.size());
        SHA1_Final(u.data(), &round);
        round = outer;
        SHA1_Update(&round, u.data(), kDigest);
        SHA1_Final(u.data(), &round);
        sum = u;
        // The remaining rounds chain each HMAC on the previous one. A rounds value of 0 gives the
        // same result as 1, since sum already holds the first HMAC.
        for (unsigned i = 1; i < rounds; ++i) {
            round = inner;
            SHA1_Update(&round, u.data(), kDigest);
            SHA1_Final(u.data(), &round);
            round = outer;
            SHA1_Update(&round, u.data(), kDigest);
            SHA1_Final(u.data(), &round);
            for (std::size_t j = 0; j < kDigest; ++j) sum[j] ^= u[j];
        }
        const std::size_t taken = std::min(kDigest, key.size());
        std::copy_n(sum.begin(), taken, key.begin());
        key = key.subspan(taken);
    }
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(&round, sizeof round);
    OPENSSL_cleanse(hmacKey.data(), hmacKey.size());
    OPENSSL_cleanse(pad.data(), pad.size());
    OPENSSL_cleanse(u.data(), u.size());
    OPENSSL_cleanse(sum.data(), sum.size());
    // Nothing above can fail, so the result is always true.
    return true;
}

}  // namespace zelk::platform
