/*
 * Turns a dweller's record into an ordered list of skin names and merges those skins into one that
 * the skeleton wears. RefreshSkin runs the whole path: ComposeSkinNames picks the names, LoadSkin
 * builds the merged skin and AddSkins looks each name up in the skeleton data. Order matters
 * throughout, because a later skin replaces what an earlier one put in the same place.
 */
#include "dwellers/view/skeletion_extension.h"

#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_data.h"
#include "engine/core/log.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/server_equipment_config.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"

namespace Vorn::SkeletionExtension {
namespace {

constexpr const char* PregnantSkin = "pregnant";

struct Worn {
    std::shared_ptr<ServerEquipmentConfig::Equipment> armour;
    std::shared_ptr<ServerEquipmentConfig::Equipment> weapon;
    /// Rings, amulets, boots, gloves and cloaks, in slot order.
    std::vector<std::shared_ptr<ServerEquipmentConfig::Equipment>> accessories;
};

// When several slots of one kind hold an item, the last one dresses the figure.
Worn FindWorn(const UnitData& record) {
    Worn worn;
    if (!record.HasSlots()) return worn;
    for (const auto& slot : record.slots()) {
        // Slots without a record or without an item are passed over, so they never clear what an
        // earlier slot set.
        if (!slot || !slot->equipment()) continue;
        // The lookup result may be null. Armour and weapon keep that null and are checked by
        // ComposeSkinNames; accessories drop it here, so their list can be read without a check.
        auto definition = DataHelper::EquipmentData().GetEquipment(slot->equipment()->equipmentId());
        switch (static_cast<EquipmentType>(slot->type())) {
            case EquipmentType::ArmorEquipment: worn.armour = std::move(definition); break;
            case EquipmentType::WeaponEquipment: worn.weapon = std::move(definition); break;
            case EquipmentType::SupplyEquipment1:
            case EquipmentType::SupplyEquipment2:
            case EquipmentType::SupplyEquipment3:
                if (definition) worn.accessories.push_back(std::move(definition));
                break;
            default: break;
        }
    }
    return worn;
}

// Matches "def1" and "boy_def1", but also the plain "default", which AddSkins therefore excludes
// by name.
bool IsDefaultLike(std::string_view name) { return name.starts_with("def") || name.find("_def") != name.npos; }

// The body is shared by children and grown-ups and keeps its name. For a boy, "def3" becomes
// "boy_def3", or "boy_def1" when the data has no such skin. A missing name without "def" in it is
// returned as it is, and AddSkins then logs it and leaves it out. A record that is neither male
// nor female gets no prefix.
std::string ChildVariant(const Engine::SkeletonData& data, const UnitData& record, const std::string& name) {
    if (name == "body") return name;
    const std::string prefix = record.IsMale() ? "boy_" : record.IsFemale() ? "girl_" : "";
    std::string named = prefix + name;
    if (!data.FindSkin(named) && name.find("def") != name.npos) named = prefix + "def1";
    return named;
}

}  // namespace

std::vector<std::string> ComposeSkinNames(const Engine::SkeletonData& data, const UnitData& record, bool showWeapon) {
    const Worn worn = FindWorn(record);
    std::vector<std::string> names;
    if (record.HasSkin()) {
        const auto& skins = record.skin();
        std::size_t count = skins.size();
        // Armour covers the clothes, which a grown-up names last.
        if (record.IsGrownUp() && !record.IsMonster() && worn.armour && count >= 2) --count;
        for (std::size_t i = 0; i < count; ++i) {
            names.push_back(record.IsGrownUp() ? skins[i] : ChildVariant(data, record, skins[i]));
        }
    }
    // The pregnant skin stands in for all worn equipment: armour, accessories and weapon are left
    // out, even with showWeapon set.
    if (record.IsPregnant()) {
        names.emplace_back(PregnantSkin);
    } else {
        if (worn.armour && !worn.armour->skin().empty()) names.push_back(worn.armour->skin());
        // Over the armour: gloves and boots take the place of its hands and feet.
        for (const auto& accessory : worn.accessories) {
            if (!accessory->skin().empty()) names.push_back(accessory->skin());
        }
        if (showWeapon && worn.weapon && !worn.weapon->skin().empty()) names.push_back(worn.weapon->skin());
    }
    return names;
}

void RefreshSkin(Engine::Skeleton& skeleton, const UnitData& record, bool showWeapon) {
    const auto names = ComposeSkinNames(skeleton.Data(), record, showWeapon);
    if (!names.empty()) LoadSkin(skeleton, names);
}

void LoadSkin(Engine::Skeleton& skeleton, std::span<const std::string> names) {
    Engine::Skin current("current");
    // The merge goes into a separate skin, so when no name can be resolved the skeleton keeps its
    // present skin and pose.
    if (!AddSkins(skeleton.Data(), names, current)) return;
    skeleton.SetSkin(std::move(current));
    skeleton.SetToSetupPose();
}

bool AddSkins(const Engine::SkeletonData& data, std::span<const std::string> names, Engine::Skin& result) {
    bool added = false;
    for (const std::string& name : names) {
        if (const Engine::Skin* skin = data.FindSkin(name)) {
            AddSkinToResult(*skin, result);
            added = true;
            continue;
        }
        Engine::Log::Warning(">>>>>>>>>>>> skin is not exist. skin name is {}", name);
        // Only default-like names get a substitute; another missing skin is logged and skipped,
        // and the rest of the list is still merged.
        if (!IsDefaultLike(name)) continue;
        for (const Engine::Skin& fallback : data.skins) {
            if (fallback.Name() != "default" && IsDefaultLike(fallback.Name())) {
                AddSkinToResult(fallback, result);
                added = true;
                break;
            }
        }
    }
    return added;
}

void AddSkinToResult(const Engine::Skin& skin, Engine::Skin& result) { result.AddFrom(skin); }

}  // namespace Vorn::SkeletionExtension
