/*
 * Converts flat records to and from XML text with pugixml: Write builds a document and prints it,
 * Read parses one and passes the root's child elements to a callback. Values stay text in both
 * directions, so converting numbers is up to the caller.
 */
#include "foundation/XmlRecord.h"

#include <pugixml.hpp>
#include <sstream>

namespace XmlRecord {

std::string Write(std::string_view root, std::span<const XmlElement> elements) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    // pugixml takes a terminated string, which a string_view does not guarantee, hence the copy;
    // the element names below are copied for the same reason.
    pugi::xml_node record = document.append_child(std::string(root).c_str());
    record.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    record.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    for (const XmlElement& element : elements)
        record.append_child(std::string(element.name).c_str()).text().set(element.text.c_str());
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    std::string text = out.str();
    // The printer ends the document with a line break; the returned text has none.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

bool Read(std::string_view xml, std::string_view root,
          const std::function<bool(std::string_view name, std::string_view text)>& visit) {
    pugi::xml_document document;
    // The declaration may name another encoding, but the bytes of a stored record are always UTF-8.
    pugi::xml_parse_result parsed = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!parsed) return false;
    pugi::xml_node record = document.document_element();
    if (!record || root != record.name()) return false;
    for (pugi::xml_node child = record.first_child(); child; child = child.next_sibling()) {
        // Skips comments and other nodes that are not elements. An element without text is still
        // visited, with an empty string.
        if (child.type() != pugi::node_element) continue;
        // Elements before the rejected one have already been visited, so a caller that stores
        // values directly is left with a partly filled record.
        if (!visit(child.name(), child.text().get())) return false;
    }
    return true;
}

}  // namespace XmlRecord
