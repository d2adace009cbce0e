#pragma once
/// What a room is for, for the rooms without a dialog of their own: its picture and description, and the capacity
/// a storage adds or what clan members may request at the clan hall's level.

#include <string_view>

#include "engine/core/ref.h"
#include "kit/room_dialog_base.h"

namespace Vorn::Engine {
class GameObject;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ServerConfigManager;
class SpriteSettings;

class RoomInfoDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "RoomInfoDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;

private:
    Engine::Ref<Engine::UiImage> snapshot;
    Engine::Ref<LocalizedLabel> description;
    Engine::Ref<Engine::GameObject> _commonContainer;
    Engine::Ref<Engine::GameObject> _capacityAttribute;
    Engine::Ref<Engine::UiImage> _storageCapcityResouceImage;
    Engine::Ref<Engine::Label> _storageCapacityText;
    ClanHallPart _clanHall;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::InjectOptional<SpriteSettings> _spriteSettings;
};

}  // namespace Vorn
