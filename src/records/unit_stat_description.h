/*
 * Wraps a stat's description and a stat's modifier in classes that offer only const getters. A
 * caller fills the public Fields struct and passes it to the constructor, which moves it into
 * private storage. Optional fields keep "not set" apart from zero or false, which the matching Has
 * getter reveals.
 */
#pragma once
/// How a stat is described to the player, and a modifier of one stat: read-only values with an empty default.

#include <optional>
#include <string>

#include "records/enums.h"
#include "records/float_range.h"

namespace Vorn {

class UnitStatDescription {
public:
    struct Fields {
        UnitStat type = UnitStat::UnknownUnitStat;
        std::string name;
        std::optional<bool> hasCurrent;
        float minValue = 0.0f;
        // Without a value MaxValue gives 0, just as a real maximum of 0 does, so ask HasMaxValue
        // before using it as a limit.
        std::optional<float> maxValue;
        std::string icon;
        std::optional<int> scale;
        std::string description;
    };

    // Only declared here, since the class is still incomplete at this point and cannot hold a
    // constructed object of itself.
    static const UnitStatDescription DefaultInstance;

    UnitStatDescription() = default;
    explicit UnitStatDescription(Fields fields) : _fields(std::move(fields)) {}

    UnitStat Type() const { return _fields.type; }
    const std::string& Name() const { return _fields.name; }
    bool HasCurrent() const { return _fields.hasCurrent.value_or(false); }
    // Tells an unset flag from one set to false; HasCurrent answers false for both.
    bool HasHasCurrent() const { return _fields.hasCurrent.has_value(); }
    float MinValue() const { return _fields.minValue; }
    float MaxValue() const { return _fields.maxValue.value_or(0.0f); }
    bool HasMaxValue() const { return _fields.maxValue.has_value(); }
    const std::string& Icon() const { return _fields.icon; }
    int Scale() const { return _fields.scale.value_or(0); }
    bool HasScale() const { return _fields.scale.has_value(); }
    const std::string& Description() const { return _fields.description; }

private:
    Fields _fields;
};

class UnitStatModifier {
public:
    struct Fields {
        UnitStat stat = UnitStat::UnknownUnitStat;
        float value = 0.0f;
        std::optional<FloatRandom> valueRandom;
        std::optional<bool> isRelative;
    };

    static const UnitStatModifier DefaultInstance;

    UnitStatModifier() = default;
    explicit UnitStatModifier(Fields fields) : _fields(std::move(fields)) {}

    UnitStat Stat() const { return _fields.stat; }
    // The fixed value as given: it takes no account of valueRandom, and nothing is drawn from that
    // range here.
    float Value() const { return _fields.value; }
    /// Only meaningful while HasValueRandom.
    const std::optional<FloatRandom>& ValueRandom() const { return _fields.valueRandom; }
    bool HasValueRandom() const { return _fields.valueRandom.has_value(); }
    bool IsRelative() const { return _fields.isRelative.value_or(false); }
    bool HasIsRelative() const { return _fields.isRelative.has_value(); }

private:
    Fields _fields;
};

}  // namespace Vorn
