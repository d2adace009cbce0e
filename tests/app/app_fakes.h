#pragma once
// The device as the app's services see it, kept in memory and moved by hand.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_platform.h"

namespace Vorn::Testing {

class ManualRealTime final : public IRealTime {
public:
    std::chrono::nanoseconds SinceStart() const override { return now; }
    void Advance(std::chrono::nanoseconds span) { now += span; }

    std::chrono::nanoseconds now{0};
};

class MemoryPreferences final : public IPreferences {
public:
    std::optional<std::string> GetString(std::string_view key) const override { return Find(strings, key); }
    std::optional<std::int32_t> GetInt(std::string_view key) const override { return Find(ints, key); }
    std::optional<float> GetFloat(std::string_view key) const override { return Find(floats, key); }
    void SetString(std::string_view key, std::string value) override {
        strings[std::string(key)] = std::move(value);
        ++writes;
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        ints[std::string(key)] = value;
        ++writes;
    }
    void SetFloat(std::string_view key, float value) override {
        floats[std::string(key)] = value;
        ++writes;
    }

    std::map<std::string, std::string, std::less<>> strings;
    std::map<std::string, std::int32_t, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    int writes = 0;

private:
    template <typename Map>
    static std::optional<typename Map::mapped_type> Find(const Map& map, std::string_view key) {
        auto found = map.find(key);
        if (found == map.end()) return std::nullopt;
        return found->second;
    }
};

}  // namespace Vorn::Testing
