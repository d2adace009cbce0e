#pragma once
/// How a kind of damage is named and drawn: its text keys and icon.

#include <string>

#include "records/enums.h"

namespace Vorn {

class DamageTypeDescription {
public:
    /// An empty description: no damage type, no texts.
    static const DamageTypeDescription DefaultInstance;

    DamageTypeDescription() = default;
    DamageTypeDescription(Vorn::DamageType type, std::string name, std::string icon, std::string namePerSecond)
        : _type(type), _name(std::move(name)), _icon(std::move(icon)), _namePerSecond(std::move(namePerSecond)) {}

    Vorn::DamageType DamageType() const { return _type; }
    /// A text key.
    const std::string& Name() const { return _name; }
    const std::string& Icon() const { return _icon; }
    /// A text key.
    const std::string& NamePerSecond() const { return _namePerSecond; }

private:
    Vorn::DamageType _type = Vorn::DamageType::UnknownDamage;
    std::string _name;
    std::string _icon;
    std::string _namePerSecond;
};

}  // namespace Vorn
