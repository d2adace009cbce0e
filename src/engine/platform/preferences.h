#pragma once
/// The device's key/value store of the player's choices (language, sound, shown tips). Values are whole numbers,
/// floats or text; reading a key as another kind answers the fallback. Save writes the file atomically; the
/// store also saves when it is destroyed. A file that cannot be read is set aside under a new name, never written
/// over, and the store starts empty with one warning in the log. Used on the main thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Vorn::Engine {

class Preferences {
public:
    /// Reads the file when it exists.
    explicit Preferences(std::filesystem::path file);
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

    void Read();
    void Set(std::string_view key, Value value);

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _changed = false;
    /// Set while an unreadable file could not be moved aside, so that saving would destroy it.
    bool _mustNotWrite = false;
};

}  // namespace Vorn::Engine
