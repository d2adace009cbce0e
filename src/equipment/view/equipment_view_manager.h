#pragma once
/// The rows that the item, rune and card panels list (a stat, a production, an ability, a requirement, and what a
/// stat means), and `EquipmentViewManager`, which fills them alike wherever a panel shows an item. The rows hold no
/// game state: they show what they are given.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class ComponentRegistry;
class Container;
class GameObject;
class Label;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class AbilitySettings;
class EquipmentAbilityParameter;
class EquipmentStatParameter;
class GameResource;
class IntRange;
class ParameterSlot;
class ILocalization;
class LocalizedLabel;
class SpriteSettings;
class UnitStatSettings;
class UnitStatTypeValue;

void RegisterItemRowComponents(Engine::ComponentRegistry& registry);

/// One stat of an item: its icon, its name and its value. Both texts take the highlight colour where the value
/// carries an extra bonus.
class StatParameterSlotView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// The name is a text key, the value shown as it stands; an empty icon leaves the template's.
    void Init(std::string nameKey, std::string valueText, const std::string& icon, bool extra);
    /// Replaces the value, as a card panel does to add what the next level gives.
    void SetValueText(std::string text);

private:
    Engine::Ref<Engine::UiImage> _statIcon;
    Engine::Ref<LocalizedLabel> _statNameText, _statValueText;
    glm::vec4 _extraParameterColor{1.0f};
};

/// A resource an item makes, laid out upright or in a line; exactly one of the two layouts shows.
class ProductionParameterSlotView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// Upright; without an amount the label keeps what it showed.
    void InitV(const std::string& sprite, const std::optional<std::string>& amount);
    void InitH(const std::string& sprite, const std::string& amount);

private:
    Engine::Ref<Engine::UiImage> _resourceIcon, _resourceIcon_H;
    Engine::Ref<LocalizedLabel> _amountText;
    Engine::Ref<Engine::Label> _amountText_H;
    Engine::Ref<Engine::GameObject> _layoutRootV, _layoutRootH;
};

/// What an ability of an item does, in words.
class AbilityParameterSlotView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const std::string& description);

private:
    Engine::Ref<Engine::Label> _abilityDescriptionText;
};

/// A stat that a dweller needs to wear an item, and how much of it.
class EquipmentRestrictItemView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const std::string& icon, std::int32_t value);

private:
    Engine::Ref<Engine::UiImage> _unitStatIcon;
    Engine::Ref<Engine::Label> _unitStatValueText;
};

/// What a stat means: its icon, its name and its description, in the language chosen.
class StatParameterDescSlotView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(UnitStat stat);

private:
    Engine::Ref<Engine::UiImage> _statIconImage;
    Engine::Ref<Engine::Label> _statNameText, _statDescText;
    Engine::Inject<UnitStatSettings> _unitStatSettings;
    Engine::Inject<ILocalization> _location;
};

/// Fills the rows of the item panels, one app-wide instance. It also knows the main stats of each kind of item,
/// which panels put first or apart.
class EquipmentViewManager {
public:
    using StatParameters = std::vector<std::shared_ptr<EquipmentStatParameter>>;

    /// The main stats of each kind of item, in the order panels show them; a kind without an entry has none.
    static const std::map<EquipmentType, std::vector<UnitStat>> EquipmentTypeToMainUnitStatDict;

    /// A new row of any kind from its template under `parent`, its services from the container that made the
    /// manager.
    Engine::GameObject& InstantiateRow(std::string_view rowTemplate, Engine::GameObject& parent);
    /// A new stat row from the template under `parent`, its services from the container that made the manager.
    StatParameterSlotView& BuildStatParameterView(std::string_view rowTemplate, Engine::GameObject& parent,
                                                  const EquipmentStatParameter& parameter);
    /// One stat row a parameter, in order, each main stat of the kind moved to the first place as it is made (so of
    /// two main stats the later ends first); a null parameter gets no row and a null in the answer.
    std::vector<Engine::GameObject*> BuildStatParameterViews(std::string_view rowTemplate, Engine::GameObject& parent,
                                                             EquipmentType equipmentType,
                                                             const StatParameters& parameters);
    /// A production row in a line from the template under `parent`.
    void BuildProductionRow(std::string_view rowTemplate, Engine::GameObject& parent, const GameResource& production,
                            const std::string& valueText);
    void BuildProductionParameterView(ProductionParameterSlotView& row, ResourceType resourceType,
                                      const std::string& valueText, bool horizontal);
    /// The ability's description with its figures; an ability without figures (the armour ones) reads as empty.
    void BuildAbilityParameterView(AbilityParameterSlotView& row, const EquipmentAbilityParameter& parameter);
    void BuildRestrictView(EquipmentRestrictItemView& row, const UnitStatTypeValue& restriction);
    /// The text of an ability row.
    std::string AbilityText(const EquipmentAbilityParameter& parameter) const;

    /// Makes a new parameter slot where the caller wants it.
    using SlotFactory = std::function<ParameterSlot&()>;
    /// A slot for a described parameter; a key the description table lacks leaves the slot as made.
    ParameterSlot& BuildParameterSlot(const SlotFactory& factory, std::int64_t value, std::string_view nameKey);
    ParameterSlot& BuildProductionSlot(const SlotFactory& factory, const GameResource& resource);
    ParameterSlot& BuildPhysicalDamageSlot(const SlotFactory& factory, const IntRange& range, std::string_view nameKey);
    /// The text of the key in the language chosen, else the key itself.
    std::string GetLocalizedParameterText(std::string_view key) const;
    /// The slots of a parameter: none for no parameter, and an empty list for any, since no parameter lists
    /// slots of its own yet.
    std::optional<std::vector<ParameterSlot*>> BuildParameterSlotList(const EquipmentStatParameter* parameter,
                                                                      const SlotFactory& factory);

    /// Empties a list of rows at once, so that the rows filled right after are the only ones.
    static void ClearRows(Engine::GameObject& parent);
    static bool IsMainStatParameter(EquipmentType equipmentType, UnitStat stat);
    /// The main-stat parameters of a list, in list order; none for no list, a kind without main stats, or a list
    /// that holds none of them.
    static std::optional<StatParameters> GetMainStatParamtetrs(EquipmentType equipmentType,
                                                               const StatParameters* parameters);

private:
    Engine::Container* _container = Engine::Detail::CurrentContainer();
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<ILocalization> _localization;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<UnitStatSettings> _unitStatSettings;
    Engine::Inject<AbilitySettings> _abilitySettings;
};

}  // namespace Vorn
