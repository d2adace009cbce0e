#pragma once
/// The rows that the room dialogs fill: a room type that a throne level unlocks or lets grow, and a resource that
/// clan members may request with its amount and what the next level adds.

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class LocalizedLabel;
class SpriteSettings;

class ThroneUpgradeRoomInfo : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// The room's picture, and the text keys of its name and of what the throne level does for it.
    void Init(std::string snapshot, std::string roomNameKey, std::string roomStateKey);

private:
    Engine::Ref<Engine::UiImage> _roomSnapshot;
    Engine::Ref<LocalizedLabel> _roomNameText;
    Engine::Ref<LocalizedLabel> _roomStateText;
};

class RequestResourceRow : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// No increase shows none.
    void Init(ResourceType resource, std::int64_t amount, std::int64_t increase);

private:
    Engine::Ref<Engine::UiImage> _icon;
    Engine::Ref<Engine::Label> _amount;
    Engine::Ref<Engine::Label> _increase;
    Engine::InjectOptional<SpriteSettings> _spriteSettings;
};

}  // namespace Vorn
