#pragma once
/// A small read-only XML tree that remembers the line of every element, so that whoever checks a file can say
/// where the fault lies. Comments, processing instructions and text between elements are dropped.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Engine {

/// "file:line: what is wrong".
class XmlError : public std::runtime_error {
public:
    XmlError(const std::string& file, int line, const std::string& what);
    const std::string& File() const { return _file; }
    int Line() const { return _line; }

private:
    std::string _file;
    int _line;
};

struct XmlElement {
    std::string name;
    int line = 0;
    std::vector<std::pair<std::string, std::string>> attributes;  // in the order written
    std::vector<XmlElement> children;

    /// The attribute's value, or null when the element has none of that name.
    const std::string* Attribute(std::string_view attribute) const;
};

/// The document's root element. `fileName` names the text in errors.
XmlElement ParseXml(std::string_view text, const std::string& fileName);
/// Reads and parses a file; a missing or unreadable file is an `XmlError` too.
XmlElement LoadXml(const std::filesystem::path& file, const std::string& fileName);

/// Reads the attributes of one file's elements; each fault is an `XmlError` naming the file and the element's line.
/// The file name must outlive the reader.
class XmlAttributeReader {
public:
    explicit XmlAttributeReader(const std::string& file) : _file(file) {}

    [[noreturn]] void Fail(const XmlElement& element, const std::string& what) const;
    /// An attribute the element must have.
    const std::string& Text(const XmlElement& element, std::string_view name) const;
    std::string Text(const XmlElement& element, std::string_view name, std::string fallback) const;
    /// A finite number, or nullopt when the element has no such attribute.
    std::optional<float> Number(const XmlElement& element, std::string_view name) const;
    float Number(const XmlElement& element, std::string_view name, float fallback) const {
        return Number(element, name).value_or(fallback);
    }
    /// "true" or "false".
    bool Flag(const XmlElement& element, std::string_view name, bool fallback) const;

private:
    const std::string& _file;
};

}  // namespace Vorn::Engine
