#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/InvariantNumber.h"
#include "foundation/XmlRecord.h"

/// Why a stored record could not be read back.
enum class ReadFault { None, NotBase64, DoesNotDecipher, DoesNotParse };

/// The settings record's text form and cipher: XML of the record, as UTF-8, enciphered with two-key
/// Triple DES (key = MD5 of the pass phrase, ECB, PKCS7) and written as Base64.
class Helper {
public:
    /// The configured pass phrase (AppSettings::savePassphrase); empty when none is set.
    static const std::string& hash();

    /// Enciphers `input` with the configured pass phrase and returns the Base64 text.
    static std::string Encrypt(std::string_view input);
    /// The same with the given pass phrase.
    static std::string Encrypt(std::string_view input, std::string_view passPhrase);
    /// The text `input` was made from, with the configured pass phrase; nullopt when it is not Base64 or
    /// does not decipher (wrong pass phrase or damaged data).
    static std::optional<std::string> Decrypt(std::string_view input);
    /// The same with the given pass phrase; `fault`, when given, tells why it failed.
    static std::optional<std::string> Decrypt(std::string_view input, std::string_view passPhrase,
                                              ReadFault* fault = nullptr);

    /// The XML text of a record type that lists its fields (T::XmlRoot, T::XmlFields()).
    template <class T>
    static std::string Serialize(const T& toSerialize);
    /// A record read from its XML text: unknown elements are ignored; missing ones, and ones whose text is
    /// not a number of their type, keep the new-record value (the names of the latter are added to
    /// `unreadable` when given); nullopt only when the text is not XML or not such a record.
    template <class T>
    static std::optional<T> Deserialize(std::string_view toDeserialize,
                                        std::vector<std::string>* unreadable = nullptr);
};

template <class T>
std::string Helper::Serialize(const T& toSerialize) {
    std::vector<XmlElement> elements;
    for (const XmlField<T>& field : T::XmlFields()) {
        std::string text;
        if (auto* i = std::get_if<std::int32_t T::*>(&field.member))
            text = InvariantNumber::FormatInt(toSerialize.**i);
        else
            text = InvariantNumber::FormatFloat(toSerialize.*std::get<float T::*>(field.member));
        elements.push_back({field.name, std::move(text)});
    }
    return XmlRecord::Write(T::XmlRoot, elements);
}

template <class T>
std::optional<T> Helper::Deserialize(std::string_view toDeserialize, std::vector<std::string>* unreadable) {
    T record{};
    auto assign = [&record, unreadable](std::string_view name, std::string_view text) {
        for (const XmlField<T>& field : T::XmlFields()) {
            if (name != field.name) continue;
            bool read = false;
            if (auto* i = std::get_if<std::int32_t T::*>(&field.member)) {
                auto value = InvariantNumber::ParseInt(text);
                if (value) record.** i = *value;
                read = value.has_value();
            } else {
                auto value = InvariantNumber::ParseFloat(text);
                if (value) record.*std::get<float T::*>(field.member) = *value;
                read = value.has_value();
            }
            // One bad field costs only itself: the player's other settings and flags stay.
            if (!read && unreadable) unreadable->emplace_back(name);
            return true;
        }
        return true;
    };
    if (!XmlRecord::Read(toDeserialize, T::XmlRoot, assign)) return std::nullopt;
    return record;
}
