#include "records/unit_stat_icon_names.h"

#include <algorithm>

namespace Vorn::UnitStatIconNames {

std::string GetStatIconName(UnitStat stat) {
    std::string name = ToString(stat);
    // The names are ASCII, so a plain lower-casing that ignores the locale is the right one.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return name;
}

std::string_view ExtractUnitStatIcon(std::string_view name) {
    std::size_t last = name.rfind('_');
    return last == std::string_view::npos ? name : name.substr(last + 1);
}

}  // namespace Vorn::UnitStatIconNames
