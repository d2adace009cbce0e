/*
 * Turns XML text into a tree of XmlElement copies and checks the attribute values read from it.
 * LoadXml passes a file's bytes to ParseXml, and Convert copies the elements out before the
 * parser's document is destroyed. Byte offsets from the parser become line numbers through a table
 * of newlines built from the same text.
 */
#include "engine/core/xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/core.h>
#include <pugixml.hpp>

namespace Vorn::Engine {
namespace {

class Lines {
public:
    explicit Lines(std::string_view text) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] == '\n') _breaks.push_back(static_cast<std::ptrdiff_t>(at));
        }
    }
    int At(std::ptrdiff_t offset) const {
        return 1 + static_cast<int>(std::lower_bound(_breaks.begin(), _breaks.end(), offset) - _breaks.begin());
    }

private:
    std::vector<std::ptrdiff_t> _breaks;
};

// Recurses once per level of nesting, so the call depth follows the depth of the document.
XmlElement Convert(const pugi::xml_node& node, const Lines& lines) {
    XmlElement element;
    element.name = node.name();
    element.line = lines.At(node.offset_debug());
    for (const auto& attribute : node.attributes())
        element.attributes.emplace_back(attribute.name(), attribute.value());
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_element) element.children.push_back(Convert(child, lines));
    }
    return element;
}

}  // namespace

XmlError::XmlError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(fmt::format("{}:{}: {}", file, line, what)), _file(file), _line(line) {}

const std::string* XmlElement::Attribute(std::string_view attribute) const {
    // A linear search in written order, so the first entry wins if a name is repeated.
    for (const auto& [name, value] : attributes) {
        if (name == attribute) return &value;
    }
    return nullptr;
}

XmlElement ParseXml(std::string_view text, const std::string& fileName) {
    pugi::xml_document document;
    const Lines lines(text);
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result) throw XmlError(fileName, lines.At(result.offset), result.description());
    const pugi::xml_node root = document.document_element();
    if (!root) throw XmlError(fileName, 1, "the document has no element");
    return Convert(root, lines);
}

XmlElement LoadXml(const std::filesystem::path& file, const std::string& fileName) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw XmlError(fileName, 0, "the file cannot be read");
    std::ostringstream text;
    text << stream.rdbuf();
    return ParseXml(text.str(), fileName);
}

void XmlAttributeReader::Fail(const XmlElement& element, const std::string& what) const {
    throw XmlError(_file, element.line, what);
}

// The reference points into the element, so it lasts only while the element and its attribute list
// stay unchanged.
const std::string& XmlAttributeReader::Text(const XmlElement& element, std::string_view name) const {
    if (const std::string* value = element.Attribute(name)) return *value;
    Fail(element, fmt::format("<{}> needs the attribute {}", element.name, name));
}

std::string XmlAttributeReader::Text(const XmlElement& element, std::string_view name, std::string fallback) const {
    const std::string* value = element.Attribute(name);
    // An attribute that is present but empty gives the empty string, not the fallback.
    return value ? *value : fallback;
}

std::optional<float> XmlAttributeReader::Number(const XmlElement& element, std::string_view name) const {
    const std::string* value = element.Attribute(name);
    if (!value) return std::nullopt;
    float number = 0;
    const char* end = value->data() + value->size();
    const auto [at, error] = std::from_chars(value->data(), end, number);
    // The whole value must be consumed: "12px" stops at the p and fails. from_chars accepts "inf"
    // and "nan", so the finite check turns those away.
    if (error != std::errc() || at != end || !std::isfinite(number)) {
        Fail(element, fmt::format("{}=\"{}\" is not a number", name, *value));
    }
    return number;
}

bool XmlAttributeReader::Flag(const XmlElement& element, std::string_view name, bool fallback) const {
    const std::string* value = element.Attribute(name);
    if (!value) return fallback;
    // The match is exact, so "True" and "1" both fail.
    if (*value == "true") return true;
    if (*value == "false") return false;
    Fail(element, fmt::format("{}=\"{}\" is neither true nor false", name, *value));
}

}  // namespace Vorn::Engine
