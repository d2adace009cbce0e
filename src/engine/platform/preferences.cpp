#include "engine/platform/preferences.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace Vorn::Engine {

// The file: a first line naming the format, then one value a line: a kind letter (i, f or s), a space, the key, a
// tab and the value, with backslash, tab and line breaks escaped in keys and text.

namespace {

constexpr std::string_view Header = "vorn preferences 1";

std::string Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char letter : text) {
        switch (letter) {
            case '\\': escaped += "\\\\"; break;
            case '\t': escaped += "\\t"; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += letter;
        }
    }
    return escaped;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '\\') {
            plain += text[index];
            continue;
        }
        if (++index == text.size()) return std::nullopt;
        switch (text[index]) {
            case '\\': plain += '\\'; break;
            case 't': plain += '\t'; break;
            case 'n': plain += '\n'; break;
            case 'r': plain += '\r'; break;
            default: return std::nullopt;
        }
    }
    return plain;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::string Format(const std::variant<int, float, std::string>& value) {
    if (const int* number = std::get_if<int>(&value)) return "i " + std::to_string(*number);
    // Seven significant digits keep a float's meaning, and fmt writes them without the locale.
    if (const float* number = std::get_if<float>(&value)) return fmt::format("f {:.7g}", *number);
    return "s " + Escape(std::get<std::string>(value));
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) { Read(); }

Preferences::~Preferences() { Save(); }

void Preferences::Read() {
    std::error_code missing;
    if (!std::filesystem::exists(_file, missing)) return;
    std::string contents;
    std::map<std::string, Value, std::less<>> values;
    bool readable = true;
    try {
        contents = Files::ReadText(_file);
    } catch (const FileError&) {
        readable = false;
    }
    std::string_view rest = contents;
    auto nextLine = [&]() {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            readable = false;
            return std::string_view();
        }
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        return line;
    };
    if (readable && nextLine() != Header) readable = false;
    while (readable && !rest.empty()) {
        const std::string_view line = nextLine();
        const std::size_t tab = line.find('\t');
        if (!readable || line.size() < 2 || line[1] != ' ' || tab == std::string_view::npos) {
            readable = false;
            break;
        }
        const std::optional<std::string> key = Unescape(line.substr(2, tab - 2));
        const std::string_view text = line.substr(tab + 1);
        std::optional<Value> value;
        if (line[0] == 'i') {
            if (auto number = ParseNumber<int>(text)) value = *number;
        } else if (line[0] == 'f') {
            if (auto number = ParseNumber<float>(text)) value = *number;
        } else if (line[0] == 's') {
            if (auto plain = Unescape(text)) value = std::move(*plain);
        }
        if (!key || !value) {
            readable = false;
            break;
        }
        values.insert_or_assign(*key, std::move(*value));
    }
    if (readable) {
        _values = std::move(values);
        return;
    }
    // The player's choices are lost either way, but the file may still tell someone why; it must not be overwritten.
    const std::filesystem::path aside = Files::UnusedPathBeside(_file, "unreadable");
    try {
        Files::Move(_file, aside);
        Log::Warning("The preferences in {} could not be read; they were set aside as {}", _file.string(),
                     aside.string());
    } catch (const FileError& error) {
        _mustNotWrite = true;
        Log::Warning("The preferences in {} could not be read, nor set aside, and will not be saved: {}",
                     _file.string(), error.what());
    }
}

bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto found = _values.find(key);
    const int* number = found == _values.end() ? nullptr : std::get_if<int>(&found->second);
    return number != nullptr ? *number : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto found = _values.find(key);
    const float* number = found == _values.end() ? nullptr : std::get_if<float>(&found->second);
    return number != nullptr ? *number : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = _values.find(key);
    const std::string* text = found == _values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::Set(std::string_view key, Value value) {
    const auto found = _values.find(key);
    if (found != _values.end() && found->second == value) return;
    _values.insert_or_assign(std::string(key), std::move(value));
    _changed = true;
}

void Preferences::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    _changed = true;
}

void Preferences::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _changed = true;
}

bool Preferences::Save() {
    if (!_changed) return true;
    if (_mustNotWrite) return false;
    std::string contents(Header);
    contents += '\n';
    for (const auto& [key, value] : _values) {
        const std::string formatted = Format(value);
        contents += formatted.substr(0, 2) + Escape(key) + '\t' + formatted.substr(2) + '\n';
    }
    try {
        if (_file.has_parent_path()) Files::CreateFolders(_file.parent_path());
        Files::WriteAtomically(_file, contents);
    } catch (const FileError& error) {
        Log::Error("The preferences could not be saved: {}", error.what());
        return false;
    }
    _changed = false;
    return true;
}

}  // namespace Vorn::Engine
