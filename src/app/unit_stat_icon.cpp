/*
 * Loads two sprite lists from a template's fields and looks sprites up in them by stat or by name.
 * Either kind of request is first reduced to a bare stat name, which a scan compares with the stat
 * part of the entries in turn, so both lists follow one matching rule.
 */
#include "app/unit_stat_icon.h"

#include "engine/scene/fields.h"
#include "records/unit_stat_icon_names.h"

namespace Vorn {
namespace {

using UnitStatIconNames::ExtractUnitStatIcon;

// When two entries carry the same stat, the earlier one wins. The pointer refers to the string
// inside the list, so it holds until that list is changed or destroyed.
const std::string* FirstNamedAfter(const std::vector<UnitStatIcon::Entry>& list, std::string_view statName) {
    for (const auto& entry : list) {
        if (ExtractUnitStatIcon(entry.name) == statName) return &entry.name;
    }
    return nullptr;
}

}  // namespace

void UnitStatIcon::Entry::Bind(Engine::Fields& fields) { fields.Sprite("name", name); }

void UnitStatIcon::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Items("sprite", sprites);
    fields.Items("trainSprite", _trainSprites);
}

const std::string* UnitStatIcon::GetSpriteByStat(UnitStat stat) const {
    return FirstNamedAfter(sprites, UnitStatIconNames::GetStatIconName(stat));
}

const std::string* UnitStatIcon::GetTrainSpriteByStat(UnitStat stat) const {
    return FirstNamedAfter(_trainSprites, UnitStatIconNames::GetStatIconName(stat));
}

const std::string* UnitStatIcon::GetSpiteByName(std::string_view name) const {
    // An empty name would find a sprite whose name ends in "_"; no stat has an empty name.
    const std::string_view statName = ExtractUnitStatIcon(name);
    return statName.empty() ? nullptr : FirstNamedAfter(sprites, statName);
}

}  // namespace Vorn
