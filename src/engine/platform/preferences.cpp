#include "engine/platform/preferences.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace Vorn::Engine {

// The file: a first line naming the format, then one value a line: a kind letter (i, f or s), a space, the key, a
// tab and the value, with backslash, tab and line breaks escaped in keys and text. The second format ends with the
// checksum of all that comes before it, so that a damaged file is told from a whole one even where its lines still
// read. The copy beside it has the same form and holds the values kept twice.

namespace {

constexpr std::string_view OldHeader = "vorn preferences 1";
constexpr std::string_view Header = "vorn preferences 2";
constexpr std::string_view SumPrefix = "sum ";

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

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

std::string Format(const Value& value) {
    if (const int* number = std::get_if<int>(&value)) return "i " + std::to_string(*number);
    // Seven significant digits keep a float's meaning, and fmt writes them without the locale.
    if (const float* number = std::get_if<float>(&value)) return fmt::format("f {:.7g}", *number);
    return "s " + Escape(std::get<std::string>(value));
}

/// FNV-1a: no secret to keep, only damage to see.
std::string Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}", hash);
}

std::optional<std::pair<std::string, Value>> ParseEntry(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (line.size() < 2 || line[1] != ' ' || tab == std::string_view::npos) return std::nullopt;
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
    if (!key || !value) return std::nullopt;
    return std::pair{std::move(*key), std::move(*value)};
}

/// What one file held: every entry that could be read, the lines that could not, and whether it is whole.
struct Reading {
    bool found = false;
    bool whole = false;
    /// Why the file could not be read at all; empty when it could.
    std::string failure;
    Values values;
    std::vector<std::size_t> droppedLines;
};

Reading ReadFile(const std::filesystem::path& file) {
    Reading reading;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return reading;
    reading.found = true;
    if (!std::filesystem::is_regular_file(file, missing)) {
        reading.failure = "it is not a file";
        return reading;
    }
    std::string contents;
    try {
        contents = Files::ReadText(file);
    } catch (const FileError& error) {
        reading.failure = error.what();
        return reading;
    }
    std::string_view rest = contents;
    std::size_t number = 0;
    bool allRead = true;
    std::optional<std::string_view> header, sum;
    std::size_t sumAt = 0;
    while (!rest.empty()) {
        ++number;
        const std::size_t end = rest.find('\n');
        // A last line without its newline was cut off: even where it reads, its value may be half of one.
        const std::string_view line = rest.substr(0, end);
        const std::size_t lineAt = contents.size() - rest.size();
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (end == std::string_view::npos) {
            reading.droppedLines.push_back(number);
            allRead = false;
        } else if (number == 1 && (line == Header || line == OldHeader)) {
            header = line;
        } else if (line.starts_with(SumPrefix) && !sum) {
            sum = line.substr(SumPrefix.size());
            sumAt = lineAt;
        } else if (auto entry = ParseEntry(line); entry && !sum) {
            reading.values.insert_or_assign(std::move(entry->first), std::move(entry->second));
        } else {
            reading.droppedLines.push_back(number);
            allRead = false;
        }
    }
    if (header == OldHeader) {
        reading.whole = allRead && !sum;
    } else if (header == Header) {
        reading.whole = allRead && sum && *sum == Checksum(std::string_view(contents).substr(0, sumAt));
    }
    return reading;
}

std::string Written(const Values& values) {
    std::string contents(Header);
    contents += '\n';
    for (const auto& [key, value] : values) {
        const std::string formatted = Format(value);
        contents += formatted.substr(0, 2) + Escape(key) + '\t' + formatted.substr(2) + '\n';
    }
    contents += std::string(SumPrefix) + Checksum(contents) + '\n';
    return contents;
}

template <typename Item>
std::string Listed(const std::vector<Item>& items) {
    std::string text;
    for (const Item& item : items) text += fmt::format("{}{}", text.empty() ? "" : ", ", item);
    return text.empty() ? "none" : text;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, std::vector<std::string> keptTwice)
    : _file(std::move(file)), _copy(_file.string() + ".copy"), _keptTwice(std::move(keptTwice)) {
    Read();
}

Preferences::~Preferences() { Save(); }

void Preferences::Read() {
    const Reading main = ReadFile(_file);
    const Reading copy = _keptTwice.empty() ? Reading{} : ReadFile(_copy);
    _values = main.values;
    std::vector<std::string> restored;
    for (const std::string& key : _keptTwice) {
        // The file is written before its copy, so a whole file is the newer; a damaged one gives way to a whole copy.
        const auto inCopy = copy.values.find(key);
        if (inCopy == copy.values.end() || main.whole || (!copy.whole && main.values.count(key) > 0)) continue;
        const auto inMain = main.values.find(key);
        if (inMain == main.values.end() || inMain->second != inCopy->second) restored.push_back(key);
        _values.insert_or_assign(key, inCopy->second);
    }
    if (copy.found && !copy.whole) {
        Log::Warning("The copy of the preferences in {} is damaged and will be written anew", _copy.string());
    }
    _kept = KeptValues();
    _copyCurrent = copy.whole && copy.values == _kept;
    // Whatever is not whole on disk is written anew at the next save.
    _changed = !_copyCurrent && !_kept.empty();
    if (!main.found) {
        if (!restored.empty()) {
            _changed = true;
            Log::Warning("The preferences in {} were missing; taken from the copy: {}", _file.string(),
                         Listed(restored));
        }
        return;
    }
    if (main.whole) return;
    _changed = true;
    const std::string dropped =
        main.failure.empty() ? "lines dropped: " + Listed(main.droppedLines) : "nothing could be read: " + main.failure;
    const std::string told =
        fmt::format("{} entries kept; taken from the copy: {}; {}", _values.size(), Listed(restored), dropped);
    // The file may still tell someone what was lost; it must not be overwritten.
    const std::filesystem::path aside = Files::UnusedPathBeside(_file, "unreadable");
    try {
        Files::Move(_file, aside);
        Log::Warning("The preferences in {} were damaged and set aside as {}: {}", _file.string(), aside.string(),
                     told);
    } catch (const FileError& error) {
        _mustNotWrite = true;
        Log::Warning("The preferences in {} were damaged, could not be set aside, and will not be saved: {}; {}",
                     _file.string(), error.what(), told);
    }
}

Preferences::Values Preferences::KeptValues() const {
    Values kept;
    for (const std::string& key : _keptTwice) {
        if (const auto found = _values.find(key); found != _values.end()) kept.insert(*found);
    }
    return kept;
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
    try {
        if (_file.has_parent_path()) Files::CreateFolders(_file.parent_path());
        Files::WriteAtomically(_file, Written(_values));
        _changed = false;
        Values kept = KeptValues();
        if (!_keptTwice.empty() && (!_copyCurrent || kept != _kept)) {
            Files::WriteAtomically(_copy, Written(kept));
            _kept = std::move(kept);
            _copyCurrent = true;
        }
    } catch (const FileError& error) {
        Log::Error("The preferences could not be saved: {}", error.what());
        return false;
    }
    return true;
}

}  // namespace Vorn::Engine
