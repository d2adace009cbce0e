/*
 * Binds a template's sprite entries and resolves an id by scanning them in list order, so the
 * first of several matches wins.
 */
#include "app/sprite_storage.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"

namespace Vorn {

void SpriteStorage::SpriteData::Bind(Engine::Fields& fields) {
    fields.Value("id", id);
    fields.Sprite("sprite", sprite);
}

void SpriteStorage::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Items("sprite", sprites);
}

std::optional<std::string> SpriteStorage::GetSprite(std::string_view id) const {
    for (const auto& entry : sprites) {
        // An entry that has an id is not found by its sprite's name.
        if (entry.id == id || (entry.id.empty() && entry.sprite == id)) return entry.sprite;
    }
    Engine::Log::Warning("can't find sprite with id {}", id);
    return std::nullopt;
}

}  // namespace Vorn
