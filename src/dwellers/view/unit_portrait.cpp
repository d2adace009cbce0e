/*
 * Draws a unit's portrait and the small tiles and tabs that carry it. A tile's Init hands the unit
 * to its avatar, which rebuilds or only re-dresses the picture, and then sets stars, value and
 * work site around it. Monsters get a flat sprite, while dwellers get a skeleton figure dressed by
 * the view factory and framed on the head. Tiles and tabs may be initialised again for another
 * unit, so parts are reset before they are filled and click handlers are attached once. The tiles
 * use their linked widgets mostly without null checks, so Bind must have linked them first.
 */
#include "dwellers/view/unit_portrait.h"

#include <map>

#include "app/settings.h"
#include "app/shared_widgets.h"
#include "battle/dweller_battle_values.h"
#include "castle/rules/room_manager.h"
#include "dwellers/view/unit_view_factory.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_image.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

// Returns a reference in either case; the static string gives a missing name something that
// outlives the call.
const std::string& CommonImage(const SpriteSettings& sprites, std::string_view name) {
    static const std::string none;
    const auto found = sprites.commonImage.find(name);
    return found == sprites.commonImage.end() ? none : found->second;
}

// The share of a portrait's width that the length of the head's bone spans.
constexpr float HeadShare = 0.42f;

}  // namespace

std::string PortraitSprite(const UnitData& unit) {
    // A monster's portrait is its own head, named after its kind as its skeleton is.
    if (unit.IsMonster()) return "portrait_" + ToString(unit.UnitType());
    // Age is asked before sex, so a girl who is not grown up gets "portrait_child" and not
    // "portrait_female".
    if (!unit.IsGrownUp()) return "portrait_child";
    return unit.IsFemale() ? "portrait_female" : "portrait_male";
}

// The tables share no room type, so their order does not affect the result. A type in neither,
// such as None or Stair, gets the "Empty" image.
std::string WorkSiteIcon(const SpriteSettings& sprites, RoomType room) {
    static const std::map<RoomType, std::string_view> trainingAndLife{
        {RoomType::StrengthTraining, "StrengthTrainingIcon"},
        {RoomType::AgilityTraining, "AgilityTrainingIcon"},
        {RoomType::IntelligenceTraining, "IntelligenceTrainingIcon"},
        {RoomType::SpiritTraining, "SpiritTrainingIcon"},
        {RoomType::VitalityTraining, "VitalityTrainingIcon"},
        {RoomType::Barracks, "AttackIcon"},
        {RoomType::LivingRoom, "LivingRoomIcon"}};
    static const std::map<RoomType, ResourceType> production{{RoomType::GoldProduction, ResourceType::Gold},
                                                             {RoomType::FoodProduction, ResourceType::Food},
                                                             {RoomType::LumberProduction, ResourceType::Lumber},
                                                             {RoomType::IronProduction, ResourceType::Iron}};
    if (const auto found = trainingAndLife.find(room); found != trainingAndLife.end()) {
        return CommonImage(sprites, found->second);
    }
    if (const auto found = production.find(room); found != production.end()) {
        return sprites.GetResourceIconSprite(found->second);
    }
    return CommonImage(sprites, "Empty");
}

// The portrait.

void UnitAvatar::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Value("padding", padding);
}

void UnitAvatar::SetUnitData(std::shared_ptr<UnitData> unit) {
    // The same record with a portrait already built is only dressed again, which avoids rebuilding
    // its objects. Records are compared by pointer: an equal copy rebuilds, and null clears the
    // portrait.
    if (unit && unit == _unitData && _avatarObject) {
        RefreshUnitAvatarSkin(false);
        return;
    }
    _unitData = std::move(unit);
    UpdateAvatar();
}

Engine::GameObject& UnitAvatar::PortraitParent() const {
    // Under a mask the portrait is cut to the mask's area; without one it hangs directly on this
    // object.
    if (auto* mask = GetComponentInChildren<Engine::RectMask>(true)) return mask->Object();
    return Object();
}

void UnitAvatar::UpdateAvatar() {
    // Destroyed at once rather than at the end of the frame, so the old and the new portrait never
    // show together.
    if (_avatarObject) _avatarObject->DestroyNow();
    _avatarObject = nullptr;
    if (!_unitData) return;
    auto& avatar = PortraitParent().CreateChild("avatar");
    auto& rect = avatar.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    _avatarObject = avatar;
    // A monster's head is a picture of its kind; a dweller is its own figure, in its own skins, framed on its head.
    if (_unitData->IsMonster()) {
        // The anchors stretch the picture over its parent, so a negative width delta trims both
        // sides together: padding 4 makes it 8 narrower and leaves the height alone.
        rect.SetSizeDelta({-2.0f * padding, 0.0f});
        auto& image = avatar.AddComponent<Engine::UiImage>();
        image.SetSprite(PortraitSprite(*_unitData));
        image.SetPreserveAspect(true);
        // The click handler sits on the avatar's own object, so the picture on top must not catch
        // the pointer.
        image.SetRaycastTarget(false);
        return;
    }
    auto& image = avatar.AddComponent<Engine::SkeletonImage>();
    image.frameBones = {"headpos", "head"};
    image.framePadding = padding;
    // The head bone runs up the middle of the face: the whole head, hair and a little of the shoulders show round it.
    image.frameShare = HeadShare;
    image.SetRaycastTarget(false);
    auto& figure = avatar.CreateChild("Figure").AddComponent<Engine::SkeletonAnimation>();
    _unitViewFactory->DressPreviewFigure(figure, *_unitData, false);
}

void UnitAvatar::RefreshUnitAvatarSkin(bool showWeapon) {
    // The figure is looked up under the portrait each time. A monster's picture has none, so for
    // monsters this does nothing.
    auto* figure = _avatarObject ? _avatarObject->GetComponentInChildren<Engine::SkeletonAnimation>() : nullptr;
    if (figure && _unitData) _unitViewFactory->DressPreviewFigure(*figure, *_unitData, showWeapon);
}

void UnitAvatar::ResetAvatar() {
    auto& parent = PortraitParent();
    // Goes from the last child to the first, because each DestroyNow shortens the list and a
    // forward walk would skip children. Everything under the portrait's parent goes, not just the
    // avatar.
    for (std::size_t i = parent.ChildCount(); i > 0; --i) parent.Child(i - 1).DestroyNow();
    // The unit is kept, but with no avatar object the next SetUnitData rebuilds the portrait even
    // for the same unit.
    _avatarObject = nullptr;
}

void UnitAvatar::SetOnClickCallback(OnUnitSelected callback) {
    _onClick = std::move(callback);
    // The image catches the pointer only while there is a callback, so an avatar without one lets
    // clicks through to what lies behind.
    if (auto* image = GetComponent<Engine::UiImage>()) image->SetRaycastTarget(static_cast<bool>(_onClick));
    if (!_onClick) return;
    auto* click = GetComponent<ClickAction>();
    // An existing click component is reused, so setting a callback again does not stack handlers.
    if (!click) click = &Object().AddComponent<ClickAction>();
    click->onClick = [this] {
        // The callback and the unit are read at the moment of the click, so it reports the unit
        // shown then. The check covers a callback cleared after the handler was attached.
        if (_onClick) _onClick(*this, _unitData);
    };
}

// The room-mate tab.

void UnitAvatarTabItem::SetDisplay(bool shown) {
    if (activeTab) activeTab->SetActive(shown);
    if (inactiveTab) inactiveTab->SetActive(shown);
    if (avatar) avatar->Object().SetActive(shown);
}

void UnitAvatarTabItem::Init() {
    SetDisplay(true);
    // SetDisplay(true) has just switched on both looks; these two lines leave only the inactive
    // one.
    if (inactiveTab) inactiveTab->SetActive(true);
    if (activeTab) activeTab->SetActive(false);
    // Init may run again when a tab is reused. A second pass would add another click component and
    // report each click twice.
    if (_clickBound) return;
    _clickBound = true;
    const auto click = [this] {
        // Reads clickAction at the click, so it may be assigned or changed after Init.
        if (clickAction) clickAction(*this);
    };
    if (inactiveTab) inactiveTab->AddComponent<ClickAction>().onClick = click;
    if (avatar) avatar->Object().AddComponent<ClickAction>().onClick = click;
}

// Looks at the avatar's own switch and not at its parents, so a tab on a hidden panel can still
// count as shown. Without an avatar the answer is false.
bool UnitAvatarTabItem::IsShow() const { return avatar && avatar->Object().ActiveSelf(); }

// A star.

void StarIconController::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_grayStar", _grayStar);
}

void StarIconController::ShowGrayStar(bool gray) { _grayStar->SetActive(gray); }

bool StarIconController::IsGray() const { return _grayStar->ActiveSelf(); }

// The tile.

void UnitInfoIcon::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_background", _background);
    fields.Link("_valueText", _valueText);
    fields.Link("_valueIcon", _valueIcon);
    fields.Link("_valueGroup", _valueGroup);
    fields.Link("_workSiteIcon", _workSiteIcon);
    fields.Link("_workSiteBackground", _workSiteBackground);
    fields.Link("_avatar", _avatar);
    fields.Link("_bossBackground", _bossBackground);
    fields.Links("_stars", _stars);
}

void UnitInfoIcon::ShowStars(std::int64_t earned) {
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        // Stars from index earned onward turn gray: with five stars and 3 earned, 0 to 2 are lit
        // and 3 and 4 are gray. Zero or less grays them all, and more than the row holds lights
        // them all.
        if (_stars[i]) _stars[i]->ShowGrayStar(static_cast<std::int64_t>(i) >= earned);
    }
}

void UnitInfoIcon::ShowValue(const std::string& icon, std::int64_t value, bool shown) {
    _valueIcon->SetSprite(icon);
    // The text is set even when the group is hidden, so the value is ready if the group is
    // switched on later.
    _valueText->SetPlainText(std::to_string(value));
    _valueGroup->SetActive(shown);
}

void UnitInfoIcon::Init(const std::shared_ptr<UnitData>& unit, UnitRankTab tab) {
    // Stars and portrait are reset before the null check, so a tile reused without a unit does not
    // keep the previous one's.
    ShowStars(0);
    _avatar->SetUnitData(unit);
    if (!unit) return;
    ShowStars(unit->Stars());
    const auto& sprites = *_spriteSettings;
    const auto production = [&](ResourceType resource) {
        ShowValue(sprites.GetResourceIconSprite(resource), DwellerValues::GetProductionValue(*unit, resource), true);
    };
    switch (tab) {
        case UnitRankTab::BattleEffective:
        // Both tabs set the fighting power, but the star tab keeps the value group hidden.
        case UnitRankTab::UnitStar:
            ShowValue(CommonImage(sprites, "AttackIcon"), DwellerValues::CalcFightingPower(*unit),
                      tab == UnitRankTab::BattleEffective);
            break;
        case UnitRankTab::GoldProduction: production(ResourceType::Gold); break;
        case UnitRankTab::FoodProduction: production(ResourceType::Food); break;
        case UnitRankTab::IronProduction: production(ResourceType::Iron); break;
        case UnitRankTab::WoodProduction: production(ResourceType::Lumber); break;
    }
    // A dweller without a room (or with one that is gone) shows the empty work site rather than an old one.
    const auto room = _roomManager->GetRoom(unit->workRoomId());
    // No room becomes RoomType::None, which WorkSiteIcon turns into the empty image.
    _workSiteIcon->SetSprite(WorkSiteIcon(sprites, room ? room->RoomType() : RoomType::None));
    _workSiteBackground->SetActive(true);
}

void UnitInfoIcon::Init(const std::shared_ptr<UnitData>& unit, bool needChangeBG) {
    ShowStars(0);
    const auto& sprites = *_spriteSettings;
    // The common background is put back first, so the boss branch below can override it. With
    // needChangeBG false, a unit that is no boss leaves the background as it was.
    if (needChangeBG) {
        _background->SetSprite(CommonImage(sprites, "CommonUnitBG"));
        _bossBackground->SetActive(false);
    }
    if (unit && unit->IsMonsterBoss) {
        _background->SetSprite(CommonImage(sprites, "BossUnitBG"));
        _bossBackground->SetActive(true);
    }
    _avatar->SetUnitData(unit);
    if (!unit) return;
    // The stars were grayed at the top, so a unit without any needs no further call.
    if (unit->HasStars() && unit->stars() != 0) ShowStars(unit->Stars());
    _workSiteBackground->SetActive(false);
    // Every fighter shows its power, whether or not it has a room.
    ShowValue(CommonImage(sprites, "AttackIcon"), DwellerValues::CalcFightingPower(*unit), true);
}

}  // namespace Vorn
