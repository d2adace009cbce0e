#pragma once
/// The fight history of the home scene: the defences of the castle and the player's attacks, on two tabs, each a
/// scrolling list of `BattleResultMessage` rows. A row tells who fought whom, who won, the trophies and the loot, how
/// long ago, both squads and their power, and offers a replay of the recorded fight and, for a defence that the
/// server still allows, a revenge. The lists are the ones loaded at the game's start: the history changes only at a
/// reload.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "app/dialog.h"
#include "battle_scenes/view/revenge_dialog.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"

namespace Vorn::Engine {
class Button;
class ComponentRegistry;
class Container;
class Label;
class RecyclingList;
class TemplateLibrary;
class Toggle;
}  // namespace Vorn::Engine

namespace Vorn {

class BattleDataProvider;
class GameInfo;
class GameTime;
class IGameService;
class ILocalization;
class LocalizedLabel;
class NotificationCenter;
class PVPHistoryManager;
class PVPRecord;
class ResourceViewGroup;
class SceneLoader;
class SpriteSettings;
class UnitAvatar;

/// One fight of the history. Rows are reused for other fights as the list scrolls; the buttons act on the fight the
/// row shows when they are tapped.
class BattleResultMessage : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// The revenge dialog of the history that the row's revenge button opens.
    void SetRevengeDialog(RevengeDialog& dialog);
    void ShowMessage(std::shared_ptr<PVPRecord> record);

    bool isAttack = false;
    const std::shared_ptr<PVPRecord>& Record() const { return _pvpRecord; }

protected:
    void OnCreate() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    void WinOrFailed(const PVPRecord& record);
    void UnitMessage(const PVPRecord& record);
    void Replay();
    void Revenge();

    glm::vec4 _battleResultColor{1.0f};
    Engine::Ref<Engine::Label> _attackName, _defenderName, _opponentName;
    Engine::Ref<LocalizedLabel> _battleResult, _opponentTitle, _resourceTitle, _battleTime;
    Engine::Ref<Engine::Label> _trophies, _attackCapacity, _defenseCapacity;
    Engine::Ref<ResourceViewGroup> _resource;
    Engine::Ref<Engine::Button> _replay, _revenge;
    std::vector<Engine::Ref<UnitAvatar>> _team0Avatars, _team1Avatars;
    Engine::Ref<Engine::GameObject> _loading;
    RevengeDialog* _revengeDialog = nullptr;

    Engine::Inject<IGameService> _gameService;
    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::InjectOptional<ILocalization> _localization;
    Engine::InjectOptional<GameTime> _gameTime;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::Inject<BattleDataProvider> _battles;
    Engine::Inject<GameInfo> _gameInfo;

    std::shared_ptr<PVPRecord> _pvpRecord;
    Engine::CompositeDisposable _disposables;
};

class BattleResultDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "BattleResultDialog";

    void Bind(Engine::Fields& fields) override;
    /// Opens on the defences, with the badge of the new ones.
    void Show() override;
    void Hide() override;

    RevengeDialog& Revenge() const { return *_revengeDialog; }

protected:
    void OnCreate() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    using Fights = std::vector<std::shared_ptr<PVPRecord>>;
    /// One tab: its list, the dialog's copy of its fights, its toggle and page, and what it says while empty.
    struct Tab {
        Engine::Ref<Engine::RecyclingList> list;
        Fights history;
        Engine::Ref<Engine::Toggle> toggle;
        Engine::Ref<Engine::GameObject> page;
        Engine::Ref<Engine::GameObject> empty;
    };

    void ResetView();
    void ShowPage(bool defences);
    void FillCopies();
    void ShowList(Tab& tab);
    void ShowNumIcon();
    Engine::GameObject& MakeRow(Engine::GameObject& content);

    Tab _beAttacked, _attack;
    Engine::Ref<RevengeDialog> _revengeDialog;
    Engine::Ref<Engine::GameObject> _updateNumIcon;
    Engine::Ref<Engine::Label> _updateNum;
    Engine::Ref<Engine::GameObject> _loading;
    /// The hidden row of the layout that the lists copy.
    Engine::Ref<Engine::GameObject> _row;

    Engine::Inject<PVPHistoryManager> _pvpHistoryManager;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<Engine::Container> _container;

    bool _copied = false;
    Engine::CompositeDisposable _disposables;
};

void RegisterFightRecordComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
