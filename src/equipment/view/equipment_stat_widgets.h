#pragma once
/// The second set of building blocks of the item screens: a parameter slot with its up and down arrows, a main-stat
/// block with its controller, a restriction block with its controller and rows, the table of what each parameter is
/// called, the rarity texts and ribbon colours, and the restriction record's comparison. No screen fills these from
/// code yet; templates may place the components, and callers may use the plain classes. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"
#include "records/int_range.h"
#include "records/restriction_data.h"
#include "records/restriction_unit_stat.h"

namespace Vorn::Engine {
class ComponentRegistry;
class GameObject;
class Label;
class RectTransform;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class EquipmentStatParameter;
class EquipmentViewManager;
class SpriteStorage;
class StoredItemData;
class UnitStatSettings;
class UnitStatTypeValue;
class VariableDamage;

void RegisterEquipmentStatWidgetComponents(Engine::ComponentRegistry& registry);

/// One parameter as "name: value", the value coloured by whether it rises or falls against another item, with the
/// matching arrow just after the text.
class ParameterSlot : public Engine::Component {
public:
    static constexpr std::string_view _defaultParameterColor = "#FAF31EFF";
    static constexpr std::string_view _upParameterColor = "#37F54D";
    static constexpr std::string_view _downParameterColor = "#FE462E";

    void Bind(Engine::Fields& fields) override;
    /// The icon is the sprite the slot's icons list under that name; an empty name, or one the list lacks, keeps
    /// the template's icon.
    void Init(const std::string& iconName, std::string name, std::string value, bool fromUnit);
    /// With a sprite of its own, as a dweller's stats give it.
    void Init(const std::string& sprite, std::string name, std::string value);
    void ShowDifference(DifferenceType type);
    bool FromUnit() const { return _fromUnit; }

private:
    void SetTexts(std::string name, std::string value, bool fromUnit);
    void WriteText();
    void PlaceArrow(Engine::UiImage& arrow);

    Engine::Ref<Engine::UiImage> _icon;
    Engine::Ref<Engine::Label> _parameter;
    Engine::Ref<Engine::UiImage> _upSprite, _downSprite;
    Engine::Ref<SpriteStorage> _icons;
    std::string _value, _name;
    DifferenceType _type = DifferenceType::None;
    bool _fromUnit = false;
};

struct EquipmentParameterDescription {
    std::string nameKey;
    std::string iconName;
    std::string descriptionKey;
};

/// What each parameter is called, its icon and what it means; a fixed table.
class EquipmentParameterSettings {
public:
    static EquipmentParameterSettings& Instance();
    static const std::vector<EquipmentParameterDescription> parameterList;

    /// The first description of exactly that key; null when there is none.
    static const EquipmentParameterDescription* GetEquipmentParameterDescription(std::string_view nameKey);
};

/// Rarity texts and the colours of the rarity ribbons.
class EquipmentRarityHelper {
public:
    static const std::map<Rarity, glm::vec4> TapeColors;

    /// White for a rarity without a colour.
    static glm::vec4 GetTapeColor(Rarity rarity);
    static std::string GetRarityPrefix(Rarity rarity);
    static std::string GetRaritySuffix(EquipmentType equipmentType);
    /// "Epic Necklace"; empty when either half is unknown.
    static std::string GetLocalizedRarityName(Rarity rarity, EquipmentType equipmentType);
};

// --- main stat -----------------------------------------------------------------------------------------------------

class IMainStat {
public:
    virtual ~IMainStat() = default;
    virtual EquipmentMainStatType Type() const = 0;
    virtual double GetValue() const = 0;
};

class MainStatEmpty final : public IMainStat {
public:
    static const std::shared_ptr<MainStatEmpty>& Instance();
    EquipmentMainStatType Type() const override { return EquipmentMainStatType::None; }
    double GetValue() const override { return 0.0; }
};

/// The health an item gives: the sum of its Health parameters.
class MainStatHealth final : public IMainStat {
public:
    explicit MainStatHealth(const std::vector<std::shared_ptr<EquipmentStatParameter>>& parameters);
    EquipmentMainStatType Type() const override { return EquipmentMainStatType::Health; }
    double GetValue() const override { return _value; }

private:
    double _value = 0.0;
};

class EquipmentMainStatView;

class IEquipmentMainStatController {
public:
    virtual ~IEquipmentMainStatController() = default;
    virtual std::shared_ptr<IMainStat> GetMainStat() const = 0;
    virtual std::string GetLocalizedName() const = 0;
    virtual std::string GetFormattedValue() const = 0;
};

/// Names and formats a main stat.
class EquipmentMainStatController : public IEquipmentMainStatController {
public:
    explicit EquipmentMainStatController(std::shared_ptr<IMainStat> mainStat = nullptr)
        : _actualMainStat(std::move(mainStat)) {}

    std::shared_ptr<IMainStat> GetMainStat() const override { return _actualMainStat; }
    std::string GetLocalizedName() const override;
    std::string GetFormattedValue() const override;

private:
    std::shared_ptr<IMainStat> _actualMainStat;
};

class EquipmentMainStatView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// A main stat of next to nothing hides the block.
    void Init(std::shared_ptr<IEquipmentMainStatController> controller);
    /// Where a tooltip about the value goes: beside the value, half its height down.
    glm::vec3 GetMainStatTooltipPosition() const;

private:
    Engine::Ref<Engine::GameObject> Root;
    Engine::Ref<Engine::Label> NameText, ValueText;
    Engine::Ref<Engine::GameObject> ResourceImage;
    std::shared_ptr<IEquipmentMainStatController> _controller;
};

// --- restrictions --------------------------------------------------------------------------------------------------

class IEquipmentRestrictionsController {
public:
    virtual ~IEquipmentRestrictionsController() = default;
    virtual bool IsRootVisible() const = 0;
    virtual UnitStat GetStat() const = 0;
    virtual std::string GetFormattedStatValue() const = 0;
};

class EquipmentRestrictionsDefaultController : public IEquipmentRestrictionsController {
public:
    explicit EquipmentRestrictionsDefaultController(std::shared_ptr<StoredItemData> item = nullptr)
        : _item(std::move(item)) {}

    bool IsRootVisible() const override;
    /// Both need at least one restriction.
    UnitStat GetStat() const override;
    /// One restriction: its value; two: "first-(second - 1)", digits grouped.
    std::string GetFormattedStatValue() const override;

    std::vector<std::shared_ptr<RestrictionUnitStat>> _unitStatRestrictions;

private:
    std::shared_ptr<StoredItemData> _item;
};

/// One required stat: its icon and value, green when met and red when not.
class OneClassRestriction : public Engine::Component {
public:
    static const glm::vec4 upParameterColor;
    static const glm::vec4 downParameterColor;

    void Bind(Engine::Fields& fields) override;
    void Init(UnitStat stat, const std::string& valueText);
    void SetPassed(bool passed);
    void SetUnknownParameterColor();

private:
    Engine::Ref<Engine::UiImage> _statIcon;
    Engine::Ref<Engine::Label> _statValueLabel;
    Engine::Inject<UnitStatSettings> _unitStatSettings;
};

class EquipmentRestrictionsView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const UnitStatTypeValue& statValue);

private:
    Engine::Ref<Engine::GameObject> _root, _container;
    Engine::Ref<OneClassRestriction> _restrictionTemplate;
    Engine::Ref<Engine::Label> _restrictionsLabel;
};

/// A requirement of an item, over its stored record.
class BaseRestriction {
public:
    explicit BaseRestriction(std::shared_ptr<const RestrictionData> serialized) : _serialized(std::move(serialized)) {}

    std::string GetDescription() const { return _serialized->description(); }
    std::string GetShortDescription() const { return _serialized->shortDescription(); }

    template <typename T>
    static bool CheckByCompareType(CompareType compareType, const T& expected, const T& actual) {
        switch (compareType) {
            case CompareType::Equal: return expected == actual;
            case CompareType::Less: return actual < expected;
            case CompareType::LessOrEqual: return !(expected < actual);
            case CompareType::More: return expected < actual;
            case CompareType::MoreOrEqual: return !(actual < expected);
        }
        throw std::out_of_range("compare type " + std::to_string(static_cast<int>(compareType)));
    }

private:
    std::shared_ptr<const RestrictionData> _serialized;
};

// --- stat sums and slots -------------------------------------------------------------------------------------------

class EquipmentStatsHelper {
public:
    /// Adds each damage's range to its kind's in `result`.
    static void ConvertToDictionary(const std::vector<std::shared_ptr<VariableDamage>>& damages,
                                    std::map<DamageType, std::shared_ptr<IntRange>>& result);
};

/// The parameter slots of an item; nothing fills them yet, so it leaves its parent empty.
class EquipmentStatsView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const EquipmentStatParameter* parameter);

private:
    Engine::Ref<Engine::GameObject> _statParent;
    Engine::Ref<ParameterSlot> _parameterSlotTemplate;
    Engine::Inject<EquipmentViewManager> _equipmentViewManager;
    Engine::Inject<Engine::TemplateLibrary> _templates;
};

}  // namespace Vorn
