#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The building blocks of the settings record's cipher: MD5, two-key Triple DES (ECB, PKCS7) and
/// standard Base64.
namespace SaveCipher {

using Bytes = std::vector<unsigned char>;
/// A two-key Triple DES key: the first and third DES keys are the first 8 bytes, the second the last 8.
using Key = std::array<unsigned char, 16>;

/// The MD5 digest of `text`'s bytes.
Key Md5(std::string_view text);
/// Triple DES, ECB, PKCS7 padding: always a whole number of 8-byte blocks, one more block when the input
/// already is one.
Bytes Encipher(std::span<const unsigned char> plain, const Key& key);
/// The reverse; nullopt when the length is not a whole number of blocks or the padding is wrong.
std::optional<Bytes> Decipher(std::span<const unsigned char> cipher, const Key& key);
/// Standard Base64 with "=" padding and no line breaks.
std::string ToBase64(std::span<const unsigned char> bytes);
/// The reverse; nullopt for anything but standard Base64 with its padding and no white space.
std::optional<Bytes> FromBase64(std::string_view text);

}  // namespace SaveCipher
