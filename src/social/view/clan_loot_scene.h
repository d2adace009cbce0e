#pragma once
/// The clan raid's own screen: a flag for each stage that the raid opens, the stage's boss with its health and loot,
/// and the durations for which the player may assemble a team of own dwellers against it, paying per dweller. A
/// stage's answer that a later tap has overtaken is dropped; a team the server took is paid for whatever the screen
/// shows by then.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"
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

class ClanLootData;
class ClanLootDataLoader;
class DialogManager;
class GameBootstrap;
class IGameService;
class LocalizedLabel;
class NotificationCenter;
class RewardData;
class ResourceManager;
class ResourceView;
class SceneLoader;
class ServerConfigManager;
class UnitAvatar;
class UnitData;
class UnitManager;

/// One stage's flag; it reports its stage, counted from 1, when tapped.
class ClanLootFlag : public Engine::Component, public Engine::PointerHandler {
public:
    void OnPointerClick(const Engine::PointerEvent& event) override;

    int LootIndex = 0;
    std::function<void(int)> onClick;
};

/// A duration to assemble for, in minutes, as the layout gives it.
class ClanLootAssembleButton : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    int AssembleMinutes = 0;
    std::function<void(int)> onClick;

protected:
    void OnCreate() override;
};

/// A stage: its boss, how much health the clan has left it, its loot, and either the durations to assemble for or
/// why there is nothing to assemble.
class ClanLootInfoDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "ClanLootInfoDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void ShowLoading();
    void SetLootData(std::int64_t status, const std::shared_ptr<ClanLootData>& lootData);
    void SetPostAssemble(std::int64_t result);
    void InitReward(const std::vector<std::shared_ptr<RewardData>>& rewards);

    Engine::GameObject& AssemblePanel() const;

private:
    void ShowMessage(std::string_view key);

    Engine::Ref<Engine::GameObject> _assemblePanel, _loading, _rewardContainer;
    Engine::Ref<LocalizedLabel> _statusMessage;
    /// The boss's name over the stage; the layout's own title until the stage is in.
    Engine::Ref<LocalizedLabel> _bossName;
    Engine::Ref<UnitAvatar> _bossAvatar;
    Engine::Ref<Engine::UiImage> _bossHealth;
    Engine::Ref<Engine::Label> _healthText, _powerText;
    Engine::Ref<ResourceView> _resourceTemplate;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<Engine::Container> _scene;
};

class ClanLootController : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    void ShowLootFlags(const std::vector<std::int64_t>& lootIndex);
    void OnLootClick(int index);
    void OnAssembleButtonClick(int minutes);
    void OnFighterSelected(const std::vector<std::int64_t>& units);

protected:
    void OnStart() override;
    void OnDestroy() override { _disposables.Clear(); }

private:
    ClanLootInfoDialog* InfoDialog();
    void Toast(std::string_view key);

    Engine::Ref<Engine::Button> _backButton;
    std::vector<Engine::Ref<ClanLootFlag>> _allFlags;
    int _assembleMinutes = 0;
    int _lootIndex = 0;
    /// Raised by each flag tap: answers asked for before it are not this stage's.
    int _dialogSession = 0;
    std::vector<std::shared_ptr<UnitData>> _unitList;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<GameBootstrap> _bootstrap;
    Engine::Inject<ClanLootDataLoader> _loot;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::InjectOptional<NotificationCenter> _notification;
};

}  // namespace Vorn
