#pragma once
/// The names of every clip the game plays, and the player's choice of music and sound on or off, kept on the
/// device. The choice sets the manager's group volumes, which take effect at the next frame.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

namespace Engine {
class Preferences;
}
class SoundManager;

class SoundSettings {
public:
    /// Every clip slot in its order; the five hit and shot slots hold lists of alternatives.
    static constexpr std::array<std::string_view, 44> ClipSlots = {
        "click_1",
        "click_2",
        "click_3",
        "click_tab_1",
        "hit",
        "hitArrow",
        "hitMagic",
        "shootArrow",
        "shootMagic",
        "criticalHit",
        "evasion",
        "clickRoomBuildButton",
        "roomCantBuild",
        "roomPositionSelected",
        "collectResource",
        "storageFull",
        "craftEquipment",
        "cardUpgrade",
        "firstlogin_bgm",
        "firstlogin_qipao",
        "homescene_bgm",
        "homescene_rain",
        "homescene_buildroom",
        "homescene_roomupgrade",
        "homescene_getresources_diamond",
        "homescene_getresources_wood",
        "homescene_getresources_iron",
        "homescene_getresources_gold",
        "homescene_getresources_food",
        "homescene_equip_quickfinish",
        "homescene_equip_addspeedfinish",
        "homescene_equipment_load",
        "homescene_equipment_unload",
        "homescene_equipment_fenjie",
        "mapscene_bgm",
        "battlescene_bgm",
        "battlescene_battleover_success",
        "battlescene_battleover_fail",
        "battlescene_battleover_getgold",
        "battlescene_battleover_cardaction",
        "battlescene_battle_manonlyhand",
        "common_resources_lack",
        "common_openchest",
        "common_buy_success",
    };

    explicit SoundSettings(Engine::Preferences& preferences) : preferences(preferences) {}

    /// Reads the clips of every slot from a JSON object of slot and clip name (or list of names for the five
    /// lists), and the preference keys and volumes where the file gives them. Throws std::runtime_error for a file
    /// that cannot be read or names a slot that does not exist.
    void Load(const std::filesystem::path& file);

    /// The clip of a single slot; empty when the slot has none.
    const std::string& Clip(std::string_view slot) const;
    /// The alternatives of a list slot.
    const std::vector<std::string>& Clips(std::string_view slot) const;

    bool MusicOn() const;
    void SetMusicOn(bool on);
    bool SoundOn() const;
    void SetSoundOn(bool on);
    /// Sets the manager's volumes from the preferences; false while there is no manager yet.
    bool Init(SoundManager* manager);

    std::string MUSIC_PREFERENCE_KEY = "global_music";
    std::string SOUND_PREFERENCE_KEY = "global_sound";
    float GLOBAL_MUSIC_VOLUME = 0.6f;
    float GLOBAL_SOUND_VOLUME = 0.6f;

private:
    Engine::Preferences& preferences;
    SoundManager* manager = nullptr;
    std::map<std::string, std::vector<std::string>, std::less<>> clips;
};

}  // namespace Vorn
