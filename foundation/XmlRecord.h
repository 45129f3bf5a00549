#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

/// One field of a record stored as XML: the element's name and the member it holds.
template <class T>
struct XmlField {
    const char* name;
    std::variant<std::int32_t T::*, float T::*> member;
};

/// A child element of a record as text.
struct XmlElement {
    std::string_view name;
    std::string text;
};

/// The XML form of a flat record: a declaration, the root element with the XML Schema and XML Schema
/// instance namespace declarations, one indented child element per field.
namespace XmlRecord {

/// The text of a record named `root` with these children, in this order.
std::string Write(std::string_view root, std::span<const XmlElement> elements);
/// Reads `xml` as UTF-8 whatever its declaration says and calls `visit` for each child element of the
/// root, in document order, with its text; `visit` answers false to reject the record. False when the
/// text is not XML, the root is not named `root`, or `visit` rejected an element.
bool Read(std::string_view xml, std::string_view root,
          const std::function<bool(std::string_view name, std::string_view text)>& visit);

}  // namespace XmlRecord
