#pragma once
/// The numbers of the home screen: each resource's stock against its store, the dwellers against their room, the
/// free builders, the player's name and trophies. Each subscribes on its first frame, follows its source by itself
/// and ends its subscriptions with its object. The name is the only one that changes game state, on a rename.

#include <cstdint>
#include <string>

#include "app/number_roll.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class GameObject;
class InputField;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class GameInfo;
class GameDataLoader;
class GameManager;
class IGameService;
class LocalizedLabel;
class Publisher;
class ResourceManager;
class RoomManager;
class UnitManager;

/// One resource: a bar filled to the stock's share of the store and the stock counting up to each new value.
/// A resource that no room produces hides its bar, unless the bar is always shown. A bar with a button and a tip
/// opens the tip below it when tapped; diamonds have none.
class ResourceNumberBar : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    ResourceType Resource() const { return resourceType; }
    /// The icon at which gains of this resource arrive.
    Engine::UiImage* Icon() const { return _icon.Get(); }

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();
    template <typename RoomsEvent>
    void FollowRooms(bool RoomsEvent::*hasRoom);
    void ShowNumber();
    void Highlight(bool highlight);
    void DropHighlight();
    void ShowTip();
    Engine::Routine Roll(NumberRoll roll);

    ResourceType resourceType = ResourceType::Gold;
    Engine::Ref<Engine::UiImage> progressBar;
    Engine::Ref<Engine::Label> numberText;
    bool alwaysShow = false;
    Engine::Ref<Engine::UiImage> _icon;
    Engine::Ref<Engine::GameObject> _resourceBrief;
    /// The row of bars, whose width offsets the tip.
    Engine::Ref<Engine::GameObject> _parent;
    /// How far below the top of the screen the tip stands.
    float tipHeight = -140.0f;
    Engine::RoutineHandle _roll;
    /// Where the running roll ends.
    std::int64_t _rollEnd = 0;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<Publisher> _publisher;
    Engine::CompositeDisposable _disposables;
};

/// Keeps the row of resource bars, which grows with the resources the castle makes, clear of the panel beside it:
/// where the row would reach over the panel (a castle that makes everything, on a screen of 4:3), it is drawn
/// smaller, so that every counter stays on the screen; a row that fits keeps its size.
class StockRow : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

protected:
    void OnLateUpdate() override;

private:
    Engine::Ref<Engine::GameObject> _row, _beside;
    /// Units kept free between the panel and the row.
    float gap = 12.0f;
};

/// Dwellers in the castle against the room the castle has for them; a visited castle's, drawn once.
class PopulationNumber : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

protected:
    void OnStart() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    void Show(std::int64_t count, std::int64_t max);

    Engine::Ref<Engine::UiImage> _numProgress;
    Engine::Ref<Engine::Label> _numberText;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<Publisher> _publisher;
    Engine::CompositeDisposable _disposables;
};

/// Free builders over all builders, as "1/2".
class BuilderNum : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

protected:
    void OnStart() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    void Show();

    Engine::Ref<Engine::Label> _builderNum;
    Engine::Inject<RoomManager> _roomManager;
    Engine::CompositeDisposable _disposables;
};

/// Renames the player through the one rule every rename follows: trimmed, 1 to 10 characters. What is sent, kept
/// in the game state and shown is the trimmed name. Answers whether the name changed.
bool RenamePlayer(std::string_view typed, GameInfo& player, IGameService& gameService, GameDataLoader& gameData,
                  const std::function<void(std::string_view refusalKey)>& refuse);

/// The name of the castle's player, drawn exactly as typed. A name field, when linked, renames on submit.
class PlayerName : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void OnNameInput(const std::string& text);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    Engine::Ref<Engine::Label> _label;
    Engine::Ref<Engine::InputField> _nameInput;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<GameDataLoader> _gameData;
    Engine::CompositeDisposable _disposables;
};

/// The castle's trophies, never below 0.
class PlayerTrhopies : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

protected:
    void OnStart() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    Engine::Ref<LocalizedLabel> _label;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
