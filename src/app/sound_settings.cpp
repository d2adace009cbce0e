/*
 * Fills the clip table and the volume defaults from a JSON file, answers clip lookups from that
 * table, and carries the on/off choice between the preferences and the sound manager. Load belongs
 * before Init when the file changes a preference key or volume, because Init uses whatever keys
 * and defaults are set at that moment. The choice is kept as a volume rather than a flag: 0 is off
 * and anything else is on.
 */
#include "app/sound_settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "app/sound_manager.h"
#include "engine/platform/preferences.h"

namespace Vorn {

void SoundSettings::Load(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) throw std::runtime_error(fmt::format("cannot read {}", file.string()));
    std::ostringstream text;
    text << input.rdbuf();
    // With exceptions turned off, malformed text parses to a discarded value. That is not an
    // object either, so the one check below refuses both broken JSON and a top-level array.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) throw std::runtime_error(fmt::format("{} is not a JSON object", file.string()));
    for (const auto& [key, value] : json.items()) {
        if (key == "MUSIC_PREFERENCE_KEY") {
            MUSIC_PREFERENCE_KEY = value.get<std::string>();
        } else if (key == "SOUND_PREFERENCE_KEY") {
            SOUND_PREFERENCE_KEY = value.get<std::string>();
        } else if (key == "GLOBAL_MUSIC_VOLUME") {
            GLOBAL_MUSIC_VOLUME = value.get<float>();
        } else if (key == "GLOBAL_SOUND_VOLUME") {
            GLOBAL_SOUND_VOLUME = value.get<float>();
        } else if (std::find(ClipSlots.begin(), ClipSlots.end(), key) == ClipSlots.end()) {
            throw std::runtime_error(fmt::format("{} names no clip slot '{}'", file.string(), key));
        } else if (value.is_array()) {
            clips[key] = value.get<std::vector<std::string>>();
        } else {
            // A lone name becomes a list of one, so Clip and Clips read both forms alike. A value
            // that is neither text nor an array makes get throw the JSON library's own type error.
            clips[key] = {value.get<std::string>()};
        }
    }
}

const std::string& SoundSettings::Clip(std::string_view slot) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string none;
    const auto& list = Clips(slot);
    return list.empty() ? none : list.front();
}

const std::vector<std::string>& SoundSettings::Clips(std::string_view slot) const {
    static const std::vector<std::string> none;
    const auto found = clips.find(slot);
    return found == clips.end() ? none : found->second;
}

bool SoundSettings::MusicOn() const { return manager && manager->globalMusicVolume != 0.0f; }

void SoundSettings::SetMusicOn(bool on) {
    // Turning music on goes back to the configured volume, not to an earlier one. The preference
    // is written even without a manager.
    const float volume = on ? GLOBAL_MUSIC_VOLUME : 0.0f;
    if (manager) manager->globalMusicVolume = volume;
    preferences.SetFloat(MUSIC_PREFERENCE_KEY, volume);
}

bool SoundSettings::SoundOn() const { return manager && manager->globalSoundsVolume != 0.0f; }

void SoundSettings::SetSoundOn(bool on) {
    const float volume = on ? GLOBAL_SOUND_VOLUME : 0.0f;
    if (manager) {
        manager->globalSoundsVolume = volume;
        // Interface sounds have no switch of their own: they follow the sound volume here and in
        // Init, so SoundOn needs to test just one of the two.
        manager->globalUISoundsVolume = volume;
    }
    preferences.SetFloat(SOUND_PREFERENCE_KEY, volume);
}

bool SoundSettings::Init(SoundManager* alive) {
    manager = alive;
    if (!manager) return false;
    manager->globalMusicVolume = preferences.GetFloat(MUSIC_PREFERENCE_KEY, GLOBAL_MUSIC_VOLUME);
    manager->globalSoundsVolume = preferences.GetFloat(SOUND_PREFERENCE_KEY, GLOBAL_SOUND_VOLUME);
    manager->globalUISoundsVolume = manager->globalSoundsVolume;
    return true;
}

}  // namespace Vorn
