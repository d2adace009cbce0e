#pragma once
/// The icons of the dwellers' stats, as a template lists them: the stat icons and the training icons. Each sprite is
/// named after its stat, by the part of its name after the last "_" ("icon_stat_strength" and "icon_train_strength"
/// are strength's), so a screen finds a stat's picture by the stat or by any name that ends in it. A look-up answers
/// the sprite's name for an image, or null when the template lists none for it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn {

class UnitStatIcon : public Engine::Component {
public:
    /// One sprite of a list: <sprite name="icon_stat_strength"/>.
    struct Entry {
        std::string name;
        void Bind(Engine::Fields& fields);
    };

    void Bind(Engine::Fields& fields) override;

    const std::string* GetSpriteByStat(UnitStat stat) const;
    const std::string* GetTrainSpriteByStat(UnitStat stat) const;
    /// The stat icon whose stat `name` ends in: "agility" and "icon_stat_agility" find the same one.
    const std::string* GetSpiteByName(std::string_view name) const;

    std::vector<Entry> sprites;
    std::vector<Entry> _trainSprites;
};

}  // namespace Vorn
