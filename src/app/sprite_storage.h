#pragma once
/// Sprites that a template lists for a widget to look up by id: <sprite id="icon_health" sprite="icon_stat_health"/>
/// finds icon_stat_health by "icon_health", and an entry without an id is found by its sprite's own name. So the
/// names that code and tables use for an icon stay apart from the art's file names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace Vorn {

/// An icon's name beside its sprite.
struct IconStorage {
    std::string IconName;
    std::string Sprite;
};

class SpriteStorage : public Engine::Component {
public:
    struct SpriteData {
        std::string id;
        std::string sprite;
        void Bind(Engine::Fields& fields);
    };

    void Bind(Engine::Fields& fields) override;

    /// The first entry of that id, or without an id and of a sprite of that name; none, and a log line, otherwise.
    std::optional<std::string> GetSprite(std::string_view id) const;

    std::vector<SpriteData> sprites;
};

}  // namespace Vorn
