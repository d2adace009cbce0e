#pragma once
/// What a chest of the inventory holds before it is opened: the rewards it surely gives and those it may give, each
/// a row with its icon and its amount, and an Open button that opens it on the server. Main thread only.

#include <map>
#include <memory>
#include <string_view>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class Container;
class GameObject;
class Label;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ChestEntry;
class ChestReward;
class ChestSettings;
class DialogManager;
class EquipmentCardReward;
class ILocalization;
class LocalizedLabel;
class RaritySettings;
class ResourceReward;
class SpriteSettings;
class StoredItemData;

/// One row of the preview: an icon and an amount.
class ChestRewardBaseView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

protected:
    Engine::Ref<Engine::UiImage> _icon;
    Engine::Ref<LocalizedLabel> _numText;
    Engine::InjectOptional<SpriteSettings> _spriteSettings;
    Engine::InjectOptional<RaritySettings> _raritySettings;
};

class ChestRewardResourceView : public ChestRewardBaseView {
public:
    void Init(const ResourceReward& resourceReward);
};

/// A number of cards of one rarity, in the rarity's colour.
class ChestRewardEquipmentCardView : public ChestRewardBaseView {
public:
    void Init(const EquipmentCardReward& cardReward);
};

class ChestDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "ChestDialog";

    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<StoredItemData> storedItem);
    void Show() override;
    void OpenClick();

private:
    void FillSection(Engine::GameObject& section, Engine::GameObject& rows,
                     std::vector<std::shared_ptr<ChestReward>>& rewards, bool present);
    Engine::Routine RebuildAtFrameEnd();

    Engine::Ref<Engine::GameObject> _content, _sureSection, _sureRows, _possibleSection, _possibleRows, _resourceRow,
        _cardRow;
    Engine::Ref<Engine::UiImage> _chestIcon;
    Engine::Ref<LocalizedLabel> _chestName;
    Engine::Ref<Engine::Button> _openButton;
    Engine::InjectOptional<Engine::Container> _container;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<ChestSettings> _chestSettings;
    Engine::Inject<DialogManager> _dialogManager;

    std::shared_ptr<StoredItemData> _storedItem;
    std::shared_ptr<ChestEntry> _chestData;
};

}  // namespace Vorn
