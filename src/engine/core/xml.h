#pragma once
/// A small read-only XML tree that remembers the line of every element, so that whoever checks a file can say
/// where the fault lies. Comments, processing instructions and text between elements are dropped.

#include <filesystem>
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

}  // namespace Vorn::Engine
