#pragma once
/// The project's settings objects: values that belong to the content, not to the code, read from
/// content/settings/ at start. Each builds its lookup tables once, right after it is read, and is read-only
/// afterwards, except the error-log address, which the server's configuration may replace.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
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
};

/// The client's own definition of one equipment: what the server's record leaves out.
struct EquipmentDef {
    std::int64_t equipmentId = 0;
    std::string nameKey;
    /// The icon's sprite name; empty when the equipment has no sprite.
    std::string icon;
    std::string skin;
};

class EquipmentSettings {
public:
    std::vector<EquipmentDef> equipments;

    /// Indexes the list; a later entry of the same id wins.
    void AfterLoad();
    /// Null for an id without a definition.
    const EquipmentDef* GetEquipmentDef(std::int64_t equipmentId) const;
    /// The icon's sprite name, or none for an id without a definition.
    std::optional<std::string> GetEquipmentIcon(std::int64_t equipmentId) const;

private:
    std::map<std::int64_t, EquipmentDef> _equipmentDefDict;
};

}  // namespace Vorn
