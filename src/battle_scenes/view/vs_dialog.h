#pragma once
/// The dialog before a battle: the player's squad on the left and the opponents on the right, each with its fighting
/// power, what the fight costs, what it may bring, and the battle button. The owner fills it before every showing;
/// `RewardMessage` is the tooltip that a tap on a reward opens.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class GameObject;
class RectTransform;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class GameResource;
class IChestIcons;
class LocalizedLabel;
class ResourceMessage;
class ResourceView;
class RewardData;
class SpriteSettings;
class UnitData;
class UnitInfoIcon;

/// Tells what a reward slot stands for: the resource and its amount, the chest and what opening it gives, or the
/// rarities of the cards that may come. A tap on it closes it.
class RewardMessage : public Engine::Component, public Engine::PointerHandler {
public:
    using Rewards = std::vector<std::shared_ptr<RewardData>>;

    void Bind(Engine::Fields& fields) override;
    /// The heading "you will get", every group hidden.
    void Init();
    /// Opens over the tapped slot (a world position) with what the rewards hold of the slot's kind.
    void Show(glm::vec3 position, const Rewards& rewards, const ResourceMessage& slot);
    /// Opens over the tapped loot slot with the amount of the slot's resource that the loot holds.
    void Show(glm::vec3 position, const std::vector<std::shared_ptr<GameResource>>& loot, const ResourceMessage& slot);
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    void PlaceArrow(glm::vec3 position);
    void ShowResource(const RewardData& reward);
    void ShowChest(const RewardData& reward);
    void ShowCards(const RewardData& reward);

    Engine::Ref<Engine::GameObject> _arrowObj;
    Engine::Ref<LocalizedLabel> _getText;
    Engine::Ref<Engine::GameObject> _resource;
    Engine::Ref<Engine::GameObject> _chest;
    Engine::Ref<Engine::GameObject> _card;
    Engine::Ref<Engine::UiImage> _resourceIcon;
    Engine::Ref<LocalizedLabel> _resourceNum;
    Engine::Ref<Engine::UiImage> _chestIcon;
    Engine::Ref<LocalizedLabel> _chestMessage;
    std::vector<Engine::Ref<Engine::UiImage>> _cardIcons;

    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::InjectOptional<IChestIcons> _chestSettings;
};

class VSDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "VSDialog";
    using Units = std::vector<std::shared_ptr<UnitData>>;
    using Rewards = std::vector<std::shared_ptr<RewardData>>;

    void Bind(Engine::Fields& fields) override;

    /// Shown as given.
    void SetTitle(std::string text);
    void SetUnitViews(const Units* team0Units, const Units* team1Units);
    void SetTeam0Views(const Units* units);
    void SetTeam1Views(const Units* units);
    /// "?" without a list, else the sum of the fighters' power in 32 bits.
    static std::string GetTeamPower(const Units* units);
    /// The cost, without the "x" sign.
    void SetResourceView(ResourceType resourceType, std::int32_t amount);
    /// A fight that costs nothing shows no cost, rather than the cost of the fight shown before.
    void HideResourceView();
    /// The rewards to preview; none hides every slot.
    void SetRewards(std::optional<Rewards> rewards);
    void HideImage();

    /// What the battle button runs.
    std::function<void()> GoBattleCallback;

    /// The card fan's angle of card `index` of `count`, in degrees: one card leans by -10, more fan from -30 to 10.
    static float CardFanAngle(std::size_t index, std::size_t count);

protected:
    void OnCreate() override;
    Engine::Button& BattleButton() const;
    /// The battle button takes taps exactly while on; where the template makes it a switch, it greys while off.
    void SwitchBattleButton(bool on);

private:
    static void ShowUnitViews(const std::vector<Engine::Ref<UnitInfoIcon>>& tiles, const Units* units, bool isOpponent);
    void ShowRewardEntry(const RewardData& reward);
    void UpdateCardRewardIcon(const std::vector<std::int64_t>& rarities);
    void OnSlotClicked(const ResourceMessage& slot);
    void PlaceBattleLabel(bool besideCost);

    std::vector<Engine::Ref<UnitInfoIcon>> _team0Avatars;
    std::vector<Engine::Ref<UnitInfoIcon>> _team1Avatars;
    Engine::Ref<Engine::Button> _battleButton;
    Engine::Ref<Engine::RectTransform> _battleLabel;
    Engine::Ref<LocalizedLabel> _title;
    Engine::Ref<LocalizedLabel> _team0Power;
    Engine::Ref<LocalizedLabel> _team1Power;
    Engine::Ref<ResourceView> _resourceView;
    std::vector<Engine::Ref<ResourceMessage>> _resourceReward;
    Engine::Ref<ResourceMessage> _chestReward;
    Engine::Ref<ResourceMessage> _cardReward;
    Engine::Ref<RewardMessage> _rewardMessage;

    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::InjectOptional<IChestIcons> _chestSettings;
    std::optional<Rewards> _rewards;
};

}  // namespace Vorn
