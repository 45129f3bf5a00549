/*
 * Wraps OpenSSL's digest, cipher and Base64 calls in functions over byte containers. Encipher and
 * Decipher share Transform, which makes one pass in either direction with a context of its own, so
 * nothing is kept between calls. Malformed input to Decipher or FromBase64 comes back as nullopt,
 * while a failed set-up, digest or encipherment throws std::runtime_error.
 */
#include "foundation/SaveCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace SaveCipher {
namespace {
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

constexpr int kBlock = 8;

CipherContext NewContext() {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) throw std::runtime_error("the cipher could not be set up");
    return context;
}

// Runs the whole input through one cipher pass; false when the final block is refused (bad padding).
bool Transform(std::span<const unsigned char> input, const Key& key, bool encrypt, Bytes& output) {
    CipherContext context = NewContext();
    // ECB uses no initialisation vector, hence the null. PKCS7 padding is OpenSSL's default, so no
    // call turns it on.
    if (EVP_CipherInit_ex(context.get(), EVP_des_ede_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) !=
        1)
        throw std::runtime_error("the cipher could not be set up");
    // Leaves room for a padding block: 16 bytes encipher to 24 and 13 to 16. The resize below
    // trims to what was written.
    output.assign(input.size() + kBlock, 0);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        return false;
    int last = 0;
    // Enciphering writes the padded last block here; deciphering checks the padding. That is the
    // only check on the content, so success does not prove the key was right.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) return false;
    output.resize(static_cast<std::size_t>(written + last));
    return true;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

// An MD5 digest is 16 bytes, exactly the size of Key, so the result can serve directly as a cipher
// key.
Key Md5(std::string_view text) {
    Key digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size())
        throw std::runtime_error("the MD5 digest could not be computed");
    return digest;
}

Bytes Encipher(std::span<const unsigned char> plain, const Key& key) {
    Bytes cipher;
    if (!Transform(plain, key, true, cipher)) throw std::runtime_error("the cipher refused its input");
    return cipher;
}

std::optional<Bytes> Decipher(std::span<const unsigned char> cipher, const Key& key) {
    // Empty input is refused because even an empty plain text enciphers to one 8-byte block.
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    Bytes plain;
    if (!Transform(cipher, key, false, plain)) return std::nullopt;
    return plain;
}

std::string ToBase64(std::span<const unsigned char> bytes) {
    // Four characters for each started group of three bytes, plus one for the terminating zero
    // EVP_EncodeBlock writes. For 10 bytes that is 17, trimmed to 16 below.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                 static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Counts '=' in the last two places only. "AB=C" counts one, then fails the loop below, which
    // still meets the '='.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // EVP_DecodeBlock skips surrounding white space and takes '=' anywhere; the stored form has neither.
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    // Sized for full groups: "TWE=" decodes to 3 bytes, and taking off 1 for the padding leaves 2.
    Bytes bytes(text.size() / 4 * 3, 0);
    int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // The decoder counts the padding characters as zero bytes.
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

}  // namespace SaveCipher
