#pragma once
/// The markers over a dweller's head. The living room, the training room, the pregnant and child behaviours and the
/// dweller view make and stack them; each marker only knows what a tap on it does and whether its owner or the
/// dweller view takes it away afterwards.

#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/routine.h"
#include "kit/home_scene_object_indicator.h"

namespace Vorn::Engine {
class Preferences;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class IDwellerDialogs;
class NotificationCenter;
class Publisher;
class RoomManager;
class SpriteSettings;
class TrainingRoomComponent;
class UnitData;
class UnitManager;
class UnitStatSettings;

/// Markers that only show something; a tap passes through them to whatever lies behind.
class PassiveUnitIndicator : public UnitStatusIndicator {
public:
    bool CanTrigger() override { return false; }
    bool Claim() override { return true; }
};

/// The hearts over a woman in love at her love slot.
class InLoveIndicator final : public PassiveUnitIndicator {};
/// Over a mother resting after a birth.
class TiredOfLoveIndicator final : public PassiveUnitIndicator {};

/// The arrow that points at a dweller, for the tutorial and after a dweller grows up.
class PointToUnitIndicator final : public PassiveUnitIndicator {
public:
    /// The arrow goes away three seconds later; showing it again means activating it and calling Hide once more.
    void Hide();

private:
    Engine::Routine HideLater();
    Engine::RoutineHandle _hiding;
};

/// A training has finished: a tap claims its point. The training room takes the marker away.
class TrainingReadyIndicator final : public UnitStatusIndicator {
public:
    void Bind(Engine::Fields& fields) override;
    void SetUnit(std::shared_ptr<UnitData> unit);
    const std::shared_ptr<UnitData>& Unit() const { return _unit; }
    bool Claim() override;

    Engine::Ref<TrainingRoomComponent> TrainingRoom;

protected:
    void OnStart() override;

private:
    std::shared_ptr<UnitData> _unit;
    Engine::Ref<Engine::UiImage> _trainIconRenderer;
    Engine::Inject<UnitStatSettings> _unitStatSettings;
    Engine::InjectOptional<Publisher> _publisher;
};

/// The child is ready to be born: a tap opens the birth, unless the castle is full.
class PregnantIndicator final : public UnitStatusIndicator {
public:
    bool Claim() override;

protected:
    void OnStart() override;

private:
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<RoomManager> _roomManager;
    Engine::InjectOptional<IDwellerDialogs> _homeUIController;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::InjectOptional<Publisher> _publisher;
    Engine::InjectOptional<Engine::Preferences> _preferences;
};

/// The child may grow up: a tap makes it an adult. The dweller view takes the marker away at once.
class BirthIndicator final : public UnitStatusIndicator {
public:
    bool Claim() override;

private:
    Engine::InjectOptional<Publisher> _publisher;
};

/// The reward bubble with a random emoticon. It is made once per dweller view and shown and hidden again.
class BubbleIndicator final : public UnitStatusIndicator {
public:
    void Bind(Engine::Fields& fields) override;
    /// Grows in over a second; a Show while it is still growing does not start again.
    void Show();
    /// Shrinks away and goes inactive.
    void Hide();
    bool Claim() override;
    const std::string& Emoticon() const { return _emoticon; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    /// The dweller view says "Show" and "Hide" to its bubble.
    void OnNotice(std::string_view notice) override;

private:
    Engine::Ref<Engine::UiImage> _trainIconRenderer;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Tweener _tweener;
    Engine::Ref<Engine::Tween> _grow;
    Engine::Ref<Engine::Tween> _shrink;
    std::string _emoticon;
    std::mt19937 _random{Engine::NewRandomSeed()};
};

}  // namespace Vorn
