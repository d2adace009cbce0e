#pragma once
/// A dweller shown small: its own figure framed on its head in a rectangle (a monster's head picture for a monster),
/// the room-mate tab of the dweller card, the star of a tile and the tile itself, which shows the portrait, the stars
/// earned, one value and where the dweller works. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class GameObject;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class RoomManager;
class SpriteSettings;
class UnitData;
class UnitViewFactory;

/// The picture of a kind: a child until it has grown up, a man or a woman; a monster's own head for a monster.
std::string PortraitSprite(const UnitData& unit);
/// What shows where the dweller works, by the type of its room.
std::string WorkSiteIcon(const SpriteSettings& sprites, RoomType room);

/// The portrait of one dweller inside its image's rectangle (or inside the first mask under it), less `padding` on
/// the left and right.
class UnitAvatar : public Engine::Component {
public:
    using OnUnitSelected = std::function<void(UnitAvatar&, const std::shared_ptr<UnitData>&)>;

    void Bind(Engine::Fields& fields) override;
    const std::shared_ptr<UnitData>& unitData() const { return _unitData; }
    /// The record already shown keeps its portrait and only dresses it again; another one, or none, builds it again.
    void SetUnitData(std::shared_ptr<UnitData> unit);
    /// Dresses the figure in the record's skins as they are now.
    void RefreshUnitAvatarSkin(bool showWeapon);
    /// The image takes taps exactly while a callback is set.
    void SetOnClickCallback(OnUnitSelected callback);
    /// Takes every portrait out of the portrait's parent.
    void ResetAvatar();
    Engine::GameObject* AvatarObject() const { return _avatarObject.Get(); }

    float padding = 0.0f;

private:
    void UpdateAvatar();
    Engine::GameObject& PortraitParent() const;

    std::shared_ptr<UnitData> _unitData;
    Engine::Ref<Engine::GameObject> _avatarObject;
    OnUnitSelected _onClick;
    Engine::Inject<UnitViewFactory> _unitViewFactory;
};

/// A room-mate tab of the dweller card: its two markers and its portrait.
struct UnitAvatarTabItem {
    Engine::Ref<Engine::GameObject> activeTab;
    Engine::Ref<Engine::GameObject> inactiveTab;
    Engine::Ref<UnitAvatar> avatar;
    std::function<void(UnitAvatarTabItem&)> clickAction;

    void Init();
    void SetDisplay(bool shown);
    bool IsShow() const;

private:
    bool _clickBound = false;
};

/// One star of a tile; the grey overlay shows while the star is not earned.
class StarIconController : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void ShowGrayStar(bool gray);
    bool IsGray() const;

private:
    Engine::Ref<Engine::GameObject> _grayStar;
};

/// A dweller's tile in lists: the ranking, the battle preview and the barracks.
class UnitInfoIcon : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// The ranking's tile: the stars earned, the value the tab ranks by and the work site.
    void Init(const std::shared_ptr<UnitData>& unit, UnitRankTab tab);
    /// The battle preview's and the barracks' tile: the fighting power, and the boss's background for a boss.
    void Init(const std::shared_ptr<UnitData>& unit, bool needChangeBG);

private:
    void ShowStars(std::int64_t earned);
    void ShowValue(const std::string& icon, std::int64_t value, bool shown);

    Engine::Ref<Engine::UiImage> _background;
    Engine::Ref<Engine::Label> _valueText;
    Engine::Ref<Engine::UiImage> _valueIcon;
    Engine::Ref<Engine::GameObject> _valueGroup;
    Engine::Ref<Engine::UiImage> _workSiteIcon;
    Engine::Ref<Engine::GameObject> _workSiteBackground;
    Engine::Ref<UnitAvatar> _avatar;
    Engine::Ref<Engine::GameObject> _bossBackground;
    std::vector<Engine::Ref<StarIconController>> _stars;

    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<RoomManager> _roomManager;
};

}  // namespace Vorn
