#pragma once
/// The project's settings objects: values that belong to the content, not to the code, read from the JSON files of
/// content/settings/ at start. Sprites, templates and clips are named by their content names. Each object builds its
/// lookup tables once, right after it is read, and is read-only afterwards, except the error-log address, which the
/// server's configuration may replace.
///
/// A lookup whose key the content must hold throws std::out_of_range naming the key when the content lacks it; the
/// others answer the default that each names.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "records/enums.h"

namespace Vorn {

struct BasicSettings {
    /// Login-server addresses, host and port joined by a colon.
    std::string DevLoginServer;
    std::string ProLoginServer;
    /// The error-log upload address; empty switches the upload off.
    std::string ErrorLogServer;
    /// Seconds that the login and the game server's authentication may stay silent before the start-up fails, and
    /// that the game server may leave the rest of the start-up without an answer before its line is given up.
    double HandshakeTimeout = 10;
    /// The game's id in the app store, whose page the rate prompt opens; empty opens nothing.
    std::string StoreApplicationId;
};

struct RarityDef {
    Rarity rarity = Rarity::Common;
    std::string nameKey;
    glm::vec4 color{1.0f};
};

struct RuneDef {
    RuneType type = RuneType::Strength;
    std::string nameKey;
    std::string descriptionKey;
    std::string icon;
};

struct UnitStatDef {
    UnitStat type = UnitStat::UnknownUnitStat;
    std::string nameKey;
    std::string descriptionKey;
    std::string icon;
    std::string trainingIcon;
};

/// The client's own definition of one equipment: what the server's record leaves out.
struct EquipmentDef {
    std::int64_t equipmentId = 0;
    std::string nameKey;
    /// The icon's sprite name; empty when the equipment has no sprite.
    std::string icon;
    std::string skin;
};

struct AbilityDef {
    AbilityType type = AbilityType::RestoreHealth;
    std::string descriptionKey;
};

/// A list of definitions indexed by key after loading; a later entry of the same key wins.
template <typename Key, typename Def>
class IndexedSettings {
public:
    std::vector<Def> entries;

    const Def* Find(Key key) const {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &found->second;
    }
    const Def& Get(Key key) const;

protected:
    template <typename KeyOf>
    void Index(KeyOf keyOf) {
        for (const auto& entry : entries) index[keyOf(entry)] = entry;
    }

private:
    std::map<Key, Def> index;
};

class RaritySettings : public IndexedSettings<Rarity, RarityDef> {
public:
    void AfterLoad() {
        Index([](const RarityDef& def) { return def.rarity; });
    }
    const RarityDef& GetRarityDef(Rarity rarity) const { return Get(rarity); }
    glm::vec4 GetColor(Rarity rarity) const { return Get(rarity).color; }
};

class RuneSettings : public IndexedSettings<RuneType, RuneDef> {
public:
    void AfterLoad() {
        Index([](const RuneDef& def) { return def.type; });
    }
    const RuneDef& GetRuneDef(RuneType type) const { return Get(type); }
    const std::string& GetIcon(RuneType type) const { return Get(type).icon; }
};

class UnitStatSettings : public IndexedSettings<UnitStat, UnitStatDef> {
public:
    void AfterLoad() {
        Index([](const UnitStatDef& def) { return def.type; });
    }
    const UnitStatDef& GetUnitStatDef(UnitStat stat) const { return Get(stat); }
    const std::string& GetIcon(UnitStat stat) const { return Get(stat).icon; }
    const std::string& GetTrainingIcon(UnitStat stat) const { return Get(stat).trainingIcon; }
};

class EquipmentSettings : public IndexedSettings<std::int64_t, EquipmentDef> {
public:
    void AfterLoad() {
        Index([](const EquipmentDef& def) { return def.equipmentId; });
    }
    /// Null for an id without a definition.
    const EquipmentDef* GetEquipmentDef(std::int64_t equipmentId) const { return Find(equipmentId); }
    /// The icon's sprite name, or none for an id without a definition.
    std::optional<std::string> GetEquipmentIcon(std::int64_t equipmentId) const;
};

class AbilitySettings : public IndexedSettings<AbilityType, AbilityDef> {
public:
    void AfterLoad() {
        Index([](const AbilityDef& def) { return def.type; });
    }
    const AbilityDef& GetAbilityDef(AbilityType type) const { return Get(type); }
};

/// A group of sprites by field name, as the content names them: "gold", "common", "armar", "shortRange"...
using SpriteGroup = std::map<std::string, std::string, std::less<>>;
/// Sprites by resource: "gold", "food", "elixir", "lumber", "iron", "diamond".
using ResourceIconAssets = SpriteGroup;
using DailyLoginResourceIconAssets = SpriteGroup;
/// Sprites by rarity: "common", "uncommon", "rare", "epic", "legendary".
using EquipmentRarityIconAssets = SpriteGroup;
using RuneRarityIconAssets = SpriteGroup;
using EquipmentCardRarityIconAssets = SpriteGroup;
using EquipmentCardRarityIconSmallAssets = SpriteGroup;
/// Sprites by equipment kind: "armar", "weapon", "ring", "necklace".
using EquipmentTypeIconAssets = SpriteGroup;
/// Sprites by bullet kind: "shortRange", "longRange", "magic".
using BulletTypeIconAssets = SpriteGroup;
/// Sprites by combat stat: "physicalDamage", "physicalArmor", "magicDamage", "magicArmor", "health".
using UnitStatTypeIconAssets = SpriteGroup;

/// The backgrounds of the battle scene: the default one, the one of player-versus-player fights and the missions'.
struct BattleBackgroundAssets {
    std::string defaultBackground;
    std::string pvpBackground;
    std::vector<std::string> missionBackground;
};

/// The looks of a daily login reward's cell. Oddly named, as the content has them: the "claime" pictures are those
/// of a day still to claim, the "unClaimed" ones those of a day claimed.
struct DailyLoginIcon {
    std::string unClaimedDailyBGIcon;
    std::string claimeDailyBGIcon;
    std::string unClaimedBGIcon;
    std::string claimeBGIcon;
    std::string equipmentCardIcon;
};

/// Icons by resource, rarity, equipment kind, bullet kind and stat, and the untagged sprite groups.
class SpriteSettings {
public:
    ResourceIconAssets ResourceIcons;
    EquipmentRarityIconAssets EquipmentRarityIcons;
    RuneRarityIconAssets RuneRarityIcons;
    EquipmentCardRarityIconAssets EquipmentCardRarityIcons;
    EquipmentCardRarityIconSmallAssets EquipmentCardRarityIconsSmall;
    EquipmentTypeIconAssets EquipmentTypeIcons;
    BulletTypeIconAssets BulletTypeIcons;
    UnitStatTypeIconAssets UnitStatTypeIcons;
    BattleBackgroundAssets BattleBackground;
    std::vector<std::string> BiaoQing;
    DailyLoginResourceIconAssets DailyLoginResourceIcon;
    DailyLoginIcon dailyLoginIcon;
    std::vector<std::string> npcIcon;
    /// The training and portrait sprites that screens read by field name: "StrengthTrainingIcon", "Empty"...
    SpriteGroup commonImage;

    /// Builds the tables of the tagged groups; a field name that stands for no value is an error.
    void AfterLoad();

    const std::string& GetResourceIconSprite(ResourceType type) const;
    const std::string& GetEquipmentRarityIconSprite(Rarity rarity) const;
    const std::string& GetRuneRarityIconSprite(Rarity rarity) const;
    const std::string& GetEquipmentCardRarityIconSprite(Rarity rarity) const;
    const std::string& GetEquipmentCardRarityIconSmallSprite(Rarity rarity) const;
    const std::string& GetEquipmentTypeIconSprite(EquipmentType type) const;
    const std::string& GetBulletTypeIconSprite(BulletType type) const;
    const std::string& GetUnitStatTypeIconSprite(UnitStat stat) const;
    const std::string& GetDailyLoginResourceIconSprite(ResourceType type) const;
    /// A random emoticon of the speech bubbles; empty when there is none.
    std::string GetBiaoQingSprite(std::mt19937& random) const;
    /// The portrait of that name, else the first one; empty when there is none.
    std::string GetNpcIcon(std::string_view name) const;

private:
    std::map<ResourceType, std::string> _resourceIconDict, _dailyLoginResourceIconDict;
    std::map<Rarity, std::string> _equipmentRarityIconDict, _runeRarityIconDict, _equipmentCardRarityIconDict,
        _equipmentCardRarityIconSmallDict;
    std::map<EquipmentType, std::string> _equipmentTypeIconDict;
    std::map<BulletType, std::string> _bulletTypeIconDict;
    std::map<UnitStat, std::string> _unitStatTypeIconDict;
};

class ColorSettings {
public:
    enum class ColorType : std::int32_t { None = 0, White = 1, Red = 2 };

    glm::vec4 textColorWhite{1.0f};
    glm::vec4 textColorRed{1.0f, 0.0f, 0.0f, 1.0f};

    void AfterLoad();
    /// Opaque white for a type without colour, None included.
    glm::vec4 Get(ColorType type) const;

private:
    std::map<ColorType, glm::vec4> _colorDict;
};

/// The view templates and dweller skeletons of the scenes.
class AssetsBinding {
public:
    struct UnitAnimInfoEntry {
        UnitType unitType{};
        std::string skeletonDataAsset;
        std::vector<std::string> dieSound;
    };
    struct BulletTemplate {
        BulletType bulletType = BulletType::None;
        std::string objectTemplate;
    };

    /// Templates by field name: "RoomSelectedView", "TrainingCountDown", "bubbleIndicator"...
    std::map<std::string, std::string, std::less<>> views;
    std::string unitTemplate;
    std::vector<UnitAnimInfoEntry> unitTemplates;
    std::string maleGhost;
    std::string femaleGhost;
    /// How much larger a dweller stands in the castle than on a card or in battle: the castle's rooms are drawn for
    /// figures of two thirds of their height. The carried ghost and the touch box grow with it.
    float castleFigureScale = 1.0f;
    std::vector<BulletTemplate> bulletTemplates;

    void AfterLoad();
    const std::string& GetUnitSkeletonDataAsset(UnitType type) const;
    /// A random die sound of the kind; empty when it has none.
    std::string GetFighterDieAudioClip(UnitType type, std::mt19937& random) const;
    /// Null for a bullet kind without template.
    const std::string* GetBulletTemplate(BulletType type) const;

private:
    std::map<UnitType, UnitAnimInfoEntry> _unitTypeSkeletonDict;
    std::map<BulletType, std::string> _bulletTemplatesDict;
};

class AnimationSettings {
public:
    struct AnimationAndDuration {
        std::string AnimationName;
        float Duration = 0.0f;
    };

    /// Seconds of an idle pause; a minimum of 0 or below stands for the default range.
    struct FloatMinAndMaxRange {
        float Min = 0.0f;
        float Max = 0.0f;
    };

    FloatMinAndMaxRange IdleDurationRange;
    std::vector<std::string> FunAnimations;
    std::vector<AnimationAndDuration> LivingRoomAnimations;

    /// Between the configured bounds, or between 3 and 7 seconds while the minimum is not above 0.
    float GetIdleAnimationSeconds(std::mt19937& random) const;
};

/// Every settings object of the project, read from one folder.
struct ProjectSettings {
    BasicSettings basic;
    ColorSettings colors;
    AssetsBinding assets;
    UnitStatSettings unitStats;
    RuneSettings runes;
    AbilitySettings abilities;
    RaritySettings rarities;
    AnimationSettings animation;
    SpriteSettings sprites;
    EquipmentSettings equipment;

    /// Reads each object from its file in the folder and builds its tables. Throws std::runtime_error naming the
    /// file for one that is missing or malformed.
    static ProjectSettings Load(const std::filesystem::path& folder);
};

}  // namespace Vorn
