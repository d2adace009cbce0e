#pragma once
/// The device's key/value store of the player's choices (language, sound, shown tips). Values are whole numbers,
/// floats or text; reading a key as another kind answers the fallback. Save writes the file atomically; the
/// store also saves when it is destroyed. Used on the main thread.
///
/// A damaged file keeps every entry that still reads; the file itself is set aside under a new name, never written
/// over, and one warning in the log tells what was dropped. The keys kept twice (what identifies the player) are
/// also written to a copy beside the file, checked on reading, so that no damage to one file loses them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Vorn::Engine {

class Preferences {
public:
    /// Reads the file when it exists, and its copy, FILE.copy, when some keys are kept twice.
    explicit Preferences(std::filesystem::path file, std::vector<std::string> keptTwice = {});
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes what changed since the last save. A failure is logged and answered false; the values stay in memory.
    bool Save();

    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    void Read();
    void Set(std::string_view key, Value value);
    Values KeptValues() const;

    std::filesystem::path _file;
    std::filesystem::path _copy;
    std::vector<std::string> _keptTwice;
    Values _values;
    /// The kept values as the copy holds them, and whether the copy on disk is whole and holds just those.
    Values _kept;
    bool _copyCurrent = false;
    bool _changed = false;
    /// Set while an unreadable file could not be moved aside, so that saving would destroy it.
    bool _mustNotWrite = false;
};

}  // namespace Vorn::Engine
