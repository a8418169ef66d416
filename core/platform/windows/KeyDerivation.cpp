/*
 * Derives a key of key.size() bytes from a password and salt by PBKDF2 over HMAC-SHA1 through
 * Windows CNG, answering false when any step fails.
 */
#include "platform/KeyDerivation.h"

#include <windows.h>
// After windows.h.
#include <bcrypt.h>

namespace zelk::platform {

bool DerivePbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                          unsigned rounds, std::span<std::uint8_t> key) {
    BCRYPT_ALG_HANDLE hmac = nullptr;
    // The && stops at a failed provider open, so derivation runs only with a valid handle; the
    // provider is closed whenever it was opened, whichever step failed.
    const bool derived = BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(
                             &hmac, BCRYPT_SHA1_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG)) &&
                         BCRYPT_SUCCESS(BCryptDeriveKeyPBKDF2(
                             hmac, reinterpret_cast<PUCHAR>(const_cast<char*>(password.data())),
                             static_cast<ULONG>(password.size()), const_cast<PUCHAR>(salt.data()),
                             static_cast<ULONG>(salt.size()), rounds, key.data(),
                             static_cast<ULONG>(key.size()), 0));
    if (hmac) BCryptCloseAlgorithmProvider(hmac, 0);
    return derived;
}

}  // namespace zelk::platform
