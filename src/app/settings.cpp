/*
 * Reads the client's settings from a folder of JSON files into one ProjectSettings and answers
 * look-ups on them. ProjectSettings::Load takes the files one at a time: a reader fills the plain
 * fields and lists, and where a part has maps, its AfterLoad builds them for the getters to
 * search. A file that is missing, malformed or lacks a required value ends the load with an
 * exception naming that file. Gaps in optional values pass, and some surface later, when a getter
 * finds no entry.
 */
#include "app/settings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "app/utils.h"

namespace Vorn {

namespace {

using Json = nlohmann::json;

// Turns a key into text for the message in Required. `if constexpr` drops the branch that does not
// fit, so a numeric key needs no ToString and an enumeration no std::to_string.
template <typename Key>
std::string KeyText(Key key) {
    if constexpr (std::is_enum_v<Key>) {
        return ToString(key);
    } else {
        return std::to_string(key);
    }
}

/// A field name of a tagged sprite group and the value it stands for.
template <typename E>
struct Tag {
    std::string_view field;
    E value;
};

constexpr Tag<ResourceType> ResourceTags[] = {{"gold", ResourceType::Gold},     {"food", ResourceType::Food},
                                              {"elixir", ResourceType::Elixir}, {"lumber", ResourceType::Lumber},
                                              {"iron", ResourceType::Iron},     {"diamond", ResourceType::Diamond}};
constexpr Tag<Rarity> RarityTags[] = {{"common", Rarity::Common},
                                      {"uncommon", Rarity::Uncommon},
                                      {"rare", Rarity::Rare},
                                      {"epic", Rarity::Epic},
                                      {"legendary", Rarity::Legendary}};
// Fields are compared letter for letter, so the content file has to say "armar" too.
constexpr Tag<EquipmentType> EquipmentTypeTags[] = {{"armar", EquipmentType::ArmorEquipment},
                                                    {"weapon", EquipmentType::WeaponEquipment},
                                                    {"ring", EquipmentType::SupplyEquipment1},
                                                    {"necklace", EquipmentType::SupplyEquipment2}};
// The short-range icon is filed under BulletType::None, so a look-up for None is an ordinary one.
constexpr Tag<BulletType> BulletTypeTags[] = {
    {"shortRange", BulletType::None}, {"longRange", BulletType::Arrow}, {"magic", BulletType::Magic}};
constexpr Tag<UnitStat> UnitStatTags[] = {{"physicalDamage", UnitStat::PhysicalDamage},
                                          {"physicalArmor", UnitStat::PhysicalArmor},
                                          {"magicDamage", UnitStat::MagicDamage},
                                          {"magicArmor", UnitStat::MagicArmor},
                                          {"health", UnitStat::Health}};

// Turns a group of named sprites into a map by enumeration value. In ResourceIcons, "gold" becomes
// the entry for ResourceType::Gold, while "silver" matches no tag and throws. A tag whose field is
// absent from the group is no error here; it shows when the getter is called for it.
template <typename E, std::size_t N>
void IndexGroup(const SpriteGroup& group, const Tag<E> (&tags)[N], std::map<E, std::string>& into,
                std::string_view groupName) {
    for (const auto& [field, sprite] : group) {
        bool known = false;
        for (const auto& tag : tags) {
            if (tag.field != field) continue;
            into[tag.value] = sprite;
            known = true;
        }
        if (!known) throw std::runtime_error(fmt::format("{} has no field '{}'", groupName, field));
    }
}

// The strict look-up: an absent key throws, naming the table and the key. The reference points
// into the map and lasts as long as the entry does.
template <typename Key, typename Value>
const Value& Required(const std::map<Key, Value>& map, Key key, std::string_view what) {
    const auto found = map.find(key);
    if (found == map.end()) throw std::out_of_range(fmt::format("{} has no entry for {}", what, KeyText(key)));
    return found->second;
}

/// An enumeration value written as its name or its number.
template <typename E>
E EnumValue(const Json& json) {
    // An integer is cast directly, which is also the way to write a value outside the range
    // searched below.
    if (json.is_number_integer()) return static_cast<E>(json.get<std::int32_t>());
    const auto name = json.get<std::string>();
    // ToString is tried on 0 to 128 in rising order and the first match wins. A name whose value
    // lies outside that range is reported as unknown.
    for (std::int32_t number = 0; number <= 128; ++number) {
        if (ToString(static_cast<E>(number)) == name) return static_cast<E>(number);
    }
    throw std::runtime_error(fmt::format("'{}' names no value", name));
}

glm::vec4 Colour(const Json& json) { return Utils::HexToColor(json.get<std::string>()); }

// A missing field and an explicit null both give an empty string; a value of another type throws,
// and ReadFile adds the file name.
std::string Text(const Json& json, const char* field) {
    const auto found = json.find(field);
    return found == json.end() || found->is_null() ? std::string() : found->get<std::string>();
}

// Here a missing field gives an empty list, but a null is not an array and throws.
std::vector<std::string> Texts(const Json& json, const char* field) {
    const auto found = json.find(field);
    return found == json.end() ? std::vector<std::string>{} : found->get<std::vector<std::string>>();
}

SpriteGroup GroupOf(const Json& json, const char* field) {
    SpriteGroup group;
    if (const auto found = json.find(field); found != json.end()) {
        for (const auto& [name, sprite] : found->items()) group[name] = sprite.get<std::string>();
    }
    return group;
}

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) throw std::runtime_error(fmt::format("{} cannot be read", file.string()));
    std::ostringstream text;
    text << input.rdbuf();
    // With exceptions switched off, bad syntax gives a discarded value, which is not an object, so
    // the check below catches both bad syntax and a wrong top-level type.
    auto json = Json::parse(text.str(), nullptr, false);
    if (!json.is_object()) throw std::runtime_error(fmt::format("{} is not a JSON object", file.string()));
    return json;
}

/// Reads one file with the reader, naming the file in any failure.
template <typename Reader>
void ReadFile(const std::filesystem::path& file, Reader reader) {
    // Stands outside the try because ReadJson's own messages already carry the file name.
    const Json json = ReadJson(file);
    try {
        reader(json);
    } catch (const std::exception& error) {
        // A std::out_of_range or a JSON type error also leaves as std::runtime_error, so callers
        // can tell causes apart only by the text.
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

// Keeps the order of the file. A missing field gives an empty list, but an entry that fails to
// parse fails the whole file instead of being skipped.
template <typename Def, typename Parse>
std::vector<Def> ListOf(const Json& json, const char* field, Parse parse) {
    std::vector<Def> list;
    if (const auto found = json.find(field); found != json.end()) {
        for (const auto& entry : *found) list.push_back(parse(entry));
    }
    return list;
}

}  // namespace

// Throws std::out_of_range for a key without an entry. The body is in this source file, hence the
// instantiations below.
template <typename Key, typename Def>
const Def& IndexedSettings<Key, Def>::Get(Key key) const {
    return Required(index, key, "the settings");
}

// A new pairing of key and definition needs its own line here, or its Get does not link.
template class IndexedSettings<Rarity, RarityDef>;
template class IndexedSettings<RuneType, RuneDef>;
template class IndexedSettings<UnitStat, UnitStatDef>;
template class IndexedSettings<std::int64_t, EquipmentDef>;
template class IndexedSettings<AbilityType, AbilityDef>;

// Keeps two cases apart: nothing for an equipment without a definition, an empty string for a
// defined one that names no icon.
std::optional<std::string> EquipmentSettings::GetEquipmentIcon(std::int64_t equipmentId) const {
    const auto* def = GetEquipmentDef(equipmentId);
    if (!def) return std::nullopt;
    return def->icon;
}

// Runs after the groups are filled, since the getters search these maps and not the groups. The
// last argument is the group's name for the error message.
void SpriteSettings::AfterLoad() {
    IndexGroup(ResourceIcons, ResourceTags, _resourceIconDict, "ResourceIcons");
    IndexGroup(EquipmentRarityIcons, RarityTags, _equipmentRarityIconDict, "EquipmentRarityIcons");
    IndexGroup(RuneRarityIcons, RarityTags, _runeRarityIconDict, "RuneRarityIcons");
    IndexGroup(EquipmentCardRarityIcons, RarityTags, _equipmentCardRarityIconDict, "EquipmentCardRarityIcons");
    IndexGroup(EquipmentCardRarityIconsSmall, RarityTags, _equipmentCardRarityIconSmallDict,
               "EquipmentCardRarityIconsSmall");
    IndexGroup(EquipmentTypeIcons, EquipmentTypeTags, _equipmentTypeIconDict, "EquipmentTypeIcons");
    IndexGroup(BulletTypeIcons, BulletTypeTags, _bulletTypeIconDict, "BulletTypeIcons");
    IndexGroup(UnitStatTypeIcons, UnitStatTags, _unitStatTypeIconDict, "UnitStatTypeIcons");
    IndexGroup(DailyLoginResourceIcon, ResourceTags, _dailyLoginResourceIconDict, "DailyLoginResourceIcon");
}

// This and the sprite getters below, down to the daily login one, throw when the group had no
// field for the value.
const std::string& SpriteSettings::GetResourceIconSprite(ResourceType type) const {
    return Required(_resourceIconDict, type, "ResourceIcons");
}
const std::string& SpriteSettings::GetEquipmentRarityIconSprite(Rarity rarity) const {
    return Required(_equipmentRarityIconDict, rarity, "EquipmentRarityIcons");
}
const std::string& SpriteSettings::GetRuneRarityIconSprite(Rarity rarity) const {
    return Required(_runeRarityIconDict, rarity, "RuneRarityIcons");
}
const std::string& SpriteSettings::GetEquipmentCardRarityIconSprite(Rarity rarity) const {
    return Required(_equipmentCardRarityIconDict, rarity, "EquipmentCardRarityIcons");
}
const std::string& SpriteSettings::GetEquipmentCardRarityIconSmallSprite(Rarity rarity) const {
    return Required(_equipmentCardRarityIconSmallDict, rarity, "EquipmentCardRarityIconsSmall");
}
const std::string& SpriteSettings::GetEquipmentTypeIconSprite(EquipmentType type) const {
    return Required(_equipmentTypeIconDict, type, "EquipmentTypeIcons");
}
const std::string& SpriteSettings::GetBulletTypeIconSprite(BulletType type) const {
    return Required(_bulletTypeIconDict, type, "BulletTypeIcons");
}
const std::string& SpriteSettings::GetUnitStatTypeIconSprite(UnitStat stat) const {
    return Required(_unitStatTypeIconDict, stat, "UnitStatTypeIcons");
}
const std::string& SpriteSettings::GetDailyLoginResourceIconSprite(ResourceType type) const {
    return Required(_dailyLoginResourceIconDict, type, "DailyLoginResourceIcon");
}

std::string SpriteSettings::GetBiaoQingSprite(std::mt19937& random) const {
    // Needed before the draw: with no entries, size() - 1 would wrap round to a huge upper bound.
    // Both bounds are inclusive, so three entries draw from 0 to 2.
    if (BiaoQing.empty()) return {};
    return BiaoQing[std::uniform_int_distribution<std::size_t>(0, BiaoQing.size() - 1)(random)];
}

// An unknown name falls back to the first icon. With "a" and "b" in the list, "b" gives "b" and
// "x" gives "a"; an empty list gives an empty string.
std::string SpriteSettings::GetNpcIcon(std::string_view name) const {
    for (const auto& icon : npcIcon) {
        if (icon == name) return icon;
    }
    return npcIcon.empty() ? std::string() : npcIcon.front();
}

// Copies the two colours, so it has to run after they are read. A ColorType without a line here
// gets opaque white from Get, not an exception.
void ColorSettings::AfterLoad() {
    _colorDict[ColorType::White] = textColorWhite;
    _colorDict[ColorType::Red] = textColorRed;
}

glm::vec4 ColorSettings::Get(ColorType type) const {
    const auto found = _colorDict.find(type);
    return found == _colorDict.end() ? glm::vec4(1.0f) : found->second;
}

// The maps hold copies, and of two entries for the same type the later one in the file stays.
void AssetsBinding::AfterLoad() {
    for (const auto& entry : unitTemplates) _unitTypeSkeletonDict[entry.unitType] = entry;
    for (const auto& bullet : bulletTemplates) _bulletTemplatesDict[bullet.bulletType] = bullet.objectTemplate;
}

const std::string& AssetsBinding::GetUnitSkeletonDataAsset(UnitType type) const {
    return Required(_unitTypeSkeletonDict, type, "the dweller templates").skeletonDataAsset;
}

// A type without a template throws, whereas a template without sounds gives an empty string.
std::string AssetsBinding::GetFighterDieAudioClip(UnitType type, std::mt19937& random) const {
    const auto& sounds = Required(_unitTypeSkeletonDict, type, "the dweller templates").dieSound;
    if (sounds.empty()) return {};
    return sounds[std::uniform_int_distribution<std::size_t>(0, sounds.size() - 1)(random)];
}

// Null is an ordinary answer here: a bullet type without a template does not throw. The pointer
// leads into the map, so it must not outlive these settings.
const std::string* AssetsBinding::GetBulletTemplate(BulletType type) const {
    const auto found = _bulletTemplatesDict.find(type);
    return found == _bulletTemplatesDict.end() ? nullptr : &found->second;
}

float AnimationSettings::GetIdleAnimationSeconds(std::mt19937& random) const {
    // A Min of 0 or less counts as no range given, and Max is then ignored too: 0 to 5 in the file
    // still draws from 3 to 7, while 2 to 5 is used as written.
    const MinMaxRange range = IdleDurationRange.Min > 0.0f ? MinMaxRange{IdleDurationRange.Min, IdleDurationRange.Max}
                                                           : MinMaxRange{3.0f, 7.0f};
    return range.GetRandomValue(random);
}

// The ten files are independent blocks, and each must exist. The readers may capture `settings` by
// reference because ReadFile runs them before it returns. A failure throws, so the caller gets no
// half-filled object.
ProjectSettings ProjectSettings::Load(const std::filesystem::path& folder) {
    ProjectSettings settings;
    ReadFile(folder / "basic_settings.json", [&](const Json& json) {
        // Filled by position, so the order here has to follow the members of BasicSettings. A
        // missing timeout takes the default that the struct itself declares.
        settings.basic = {Text(json, "DevLoginServer"), Text(json, "ProLoginServer"), Text(json, "ErrorLogServer"),
                          json.value("HandshakeTimeout", BasicSettings{}.HandshakeTimeout),
                          Text(json, "StoreApplicationId")};
    });
    ReadFile(folder / "color_settings.json", [&](const Json& json) {
        settings.colors.textColorWhite = Colour(json.at("textColorWhite"));
        settings.colors.textColorRed = Colour(json.at("textColorRed"));
        settings.colors.AfterLoad();
    });
    ReadFile(folder / "rarity_settings.json", [&](const Json& json) {
        settings.rarities.entries = ListOf<RarityDef>(json, "rarities", [](const Json& entry) {
            // The rarity and the colour must be present; the name key may be missing and is then
            // empty.
            return RarityDef{EnumValue<Rarity>(entry.at("rarity")), Text(entry, "nameKey"), Colour(entry.at("color"))};
        });
        // Get searches `index`, not `entries`, so this call waits until the list is complete.
        settings.rarities.AfterLoad();
    });
    ReadFile(folder / "rune_settings.json", [&](const Json& json) {
        settings.runes.entries = ListOf<RuneDef>(json, "runes", [](const Json& entry) {
            return RuneDef{EnumValue<RuneType>(entry.at("type")), Text(entry, "nameKey"), Text(entry, "descriptionKey"),
                           Text(entry, "icon")};
        });
        settings.runes.AfterLoad();
    });
    ReadFile(folder / "unit_stat_settings.json", [&](const Json& json) {
        settings.unitStats.entries = ListOf<UnitStatDef>(json, "unitStats", [](const Json& entry) {
            return UnitStatDef{EnumValue<UnitStat>(entry.at("type")), Text(entry, "nameKey"),
                               Text(entry, "descriptionKey"), Text(entry, "icon"), Text(entry, "trainingIcon")};
        });
        settings.unitStats.AfterLoad();
    });
    ReadFile(folder / "equipment_settings.json", [&](const Json& json) {
        settings.equipment.entries = ListOf<EquipmentDef>(json, "equipments", [](const Json& entry) {
            return EquipmentDef{entry.at("equipmentId").get<std::int64_t>(), Text(entry, "nameKey"),
                                Text(entry, "icon"), Text(entry, "skin")};
        });
        settings.equipment.AfterLoad();
    });
    ReadFile(folder / "ability_settings.json", [&](const Json& json) {
        settings.abilities.entries = ListOf<AbilityDef>(json, "abilities", [](const Json& entry) {
            return AbilityDef{EnumValue<AbilityType>(entry.at("type")), Text(entry, "descriptionKey")};
        });
        settings.abilities.AfterLoad();
    });
    ReadFile(folder / "sprite_settings.json", [&](const Json& json) {
        auto& sprites = settings.sprites;
        sprites.ResourceIcons = GroupOf(json, "ResourceIcons");
        sprites.EquipmentRarityIcons = GroupOf(json, "EquipmentRarityIcons");
        sprites.RuneRarityIcons = GroupOf(json, "RuneRarityIcons");
        sprites.EquipmentCardRarityIcons = GroupOf(json, "EquipmentCardRarityIcons");
        sprites.EquipmentCardRarityIconsSmall = GroupOf(json, "EquipmentCardRarityIconsSmall");
        sprites.EquipmentTypeIcons = GroupOf(json, "EquipmentTypeIcons");
        sprites.BulletTypeIcons = GroupOf(json, "BulletTypeIcons");
        sprites.UnitStatTypeIcons = GroupOf(json, "UnitStatTypeIcons");
        sprites.DailyLoginResourceIcon = GroupOf(json, "DailyLoginResourceIcon");
        // Without this object the icons keep their initial values; inside it, a missing field
        // gives an empty string.
        if (const auto found = json.find("DailyLoginIcon"); found != json.end()) {
            sprites.dailyLoginIcon = {Text(*found, "unClaimedDailyBGIcon"), Text(*found, "claimeDailyBGIcon"),
                                      Text(*found, "unClaimedBGIcon"), Text(*found, "claimeBGIcon"),
                                      Text(*found, "equipmentCardIcon")};
        }
        if (const auto found = json.find("BattleBackground"); found != json.end()) {
            sprites.BattleBackground = {Text(*found, "defaultBackground"), Text(*found, "pvpBackground"),
                                        Texts(*found, "missionBackground")};
        }
        sprites.BiaoQing = Texts(json, "BiaoQing");
        sprites.npcIcon = Texts(json, "npcIcon");
        // No tag table checks this group, so its field names are free.
        sprites.commonImage = GroupOf(json, "commonImage");
        // Called inside the reader, so that an unknown field found by IndexGroup is reported with
        // the file name.
        sprites.AfterLoad();
    });
    ReadFile(folder / "assets_binding.json", [&](const Json& json) {
        auto& assets = settings.assets;
        if (const auto found = json.find("views"); found != json.end()) {
            for (const auto& [name, object] : found->items()) assets.views[name] = object.get<std::string>();
        }
        assets.unitTemplate = Text(json, "unitTemplate");
        assets.maleGhost = Text(json, "maleGhost");
        assets.femaleGhost = Text(json, "femaleGhost");
        assets.castleFigureScale = json.value("castleFigureScale", 1.0f);
        assets.unitTemplates = ListOf<AssetsBinding::UnitAnimInfoEntry>(json, "unitTemplates", [](const Json& entry) {
            return AssetsBinding::UnitAnimInfoEntry{EnumValue<UnitType>(entry.at("unitType")),
                                                    Text(entry, "skeletonDataAsset"), Texts(entry, "dieSound")};
        });
        assets.bulletTemplates = ListOf<AssetsBinding::BulletTemplate>(json, "bulletTemplates", [](const Json& entry) {
            return AssetsBinding::BulletTemplate{EnumValue<BulletType>(entry.at("bulletType")),
                                                 Text(entry, "objectTemplate")};
        });
        assets.AfterLoad();
    });
    ReadFile(folder / "animation_settings.json", [&](const Json& json) {
        auto& animation = settings.animation;
        if (const auto found = json.find("IdleDurationRange"); found != json.end()) {
            // A missing bound becomes 0. Without Min, GetIdleAnimationSeconds uses its own range
            // of 3 to 7.
            animation.IdleDurationRange = {found->value("Min", 0.0f), found->value("Max", 0.0f)};
        }
        animation.FunAnimations = Texts(json, "FunAnimations");
        animation.LivingRoomAnimations = ListOf<
            AnimationSettings::AnimationAndDuration>(json, "LivingRoomAnimations", [](const Json& entry) {
            // A missing name reads as empty and a missing duration as 0; neither fails the load.
            return AnimationSettings::AnimationAndDuration{Text(entry, "AnimationName"), entry.value("Duration", 0.0f)};
        });
    });
    return settings;
}

}  // namespace Vorn
