/*
 * Carries text to and from its stored form. Encrypt enciphers the bytes and then writes Base64;
 * Decrypt undoes the two steps in reverse and can report which one failed. The short overloads
 * supply the configured pass phrase, and both directions need the same one because the key is
 * derived from it.
 */
#include "foundation/Helper.h"

#include "foundation/AppSettings.h"
#include "foundation/SaveCipher.h"

namespace {
// The span borrows the text's memory, so it must not outlive that text.
std::span<const unsigned char> BytesOf(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}
}  // namespace

const std::string& Helper::hash() {
    return AppSettings::Current().savePassphrase;
}

std::string Helper::Encrypt(std::string_view input) {
    return Encrypt(input, hash());
}

std::string Helper::Encrypt(std::string_view input, std::string_view passPhrase) {
    return SaveCipher::ToBase64(SaveCipher::Encipher(BytesOf(input), SaveCipher::Md5(passPhrase)));
}

std::optional<std::string> Helper::Decrypt(std::string_view input) {
    return Decrypt(input, hash());
}

std::optional<std::string> Helper::Decrypt(std::string_view input, std::string_view passPhrase,
                                           ReadFault* fault) {
    // The fault pointer is optional, and the short overload leaves it null.
    auto report = [fault](ReadFault value) {
        if (fault) *fault = value;
    };
    auto cipher = SaveCipher::FromBase64(input);
    if (!cipher) {
        report(ReadFault::NotBase64);
        return std::nullopt;
    }
    auto plain = SaveCipher::Decipher(*cipher, SaveCipher::Md5(passPhrase));
    if (!plain) {
        report(ReadFault::DoesNotDecipher);
        return std::nullopt;
    }
    report(ReadFault::None);
    return std::string(plain->begin(), plain->end());
}
