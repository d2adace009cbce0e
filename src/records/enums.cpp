/*
 * Scans the member list in order, so of members sharing a number the first listed gives the name.
 */
#include "records/enums.h"

namespace Vorn {
inline namespace Enums {

std::string EnumText::NameOrNumber(std::span<const EnumMember> members, std::int32_t value) {
    for (const EnumMember& member : members)
        if (member.value == value) return std::string(member.name);
    return std::to_string(value);
}

}  // namespace Enums
}  // namespace Vorn
