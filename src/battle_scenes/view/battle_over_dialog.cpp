/*
 * Drives the end-of-battle screen from the moment a winner is known until a button loads the next
 * scene. Show resets the panels and subscribes to the battle's end reporter; its answer goes
 * through ShowRewards and AddReward, which clone tiles, and after a win RewardAnimation reveals
 * them and turns the buttons on as its last visible step. A defeat, a missing list or a failed
 * report skips that animation, so those paths turn the buttons on themselves. The members _win and
 * _pvpResult carry the outcome across these waits, and ShowButtons also applies the limits for a
 * new player.
 */
#include "battle_scenes/view/battle_over_dialog.h"

#include <cmath>
#include <numbers>

#include <fmt/core.h>
#include <utf8.h>

#include "app/game_info.h"
#include "app/resource_view.h"
#include "app/scene_loader.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/view/battle_view_manager.h"
#include "castle/rules/room_hooks.h"
#include "engine/animation/easing.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/reactive/observer.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/view/item_icon_views.h"
#include "records/chest_entry.h"
#include "records/data_helper.h"
#include "records/equipment_card_data.h"
#include "records/equipment_entry.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "records/rune_entry.h"

namespace Vorn {

namespace {

// Both the length of one card's turn, split into two halves of 0.1 s, and the gap before the next
// card starts, so the cards turn one after another.
constexpr float CardPause = 0.2f;
// Longer than the 0.3 s the resource list takes to grow, so the numbers start rolling once the
// list has come to rest.
constexpr float ListPause = 0.5f;
constexpr float HandDrop = -20.0f;
constexpr float HandSeconds = 0.5f;

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) { object->SetActive(shown); }

}  // namespace

void BattleOverDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_homeButton", _homeButton);
    fields.Link("_mapButton", _mapButton);
    fields.Link("_replayButton", _replayButton);
    fields.Link("_victory", _victory);
    fields.Link("_victoryTitle", _victoryTitle);
    fields.Link("_defeat", _defeat);
    fields.Link("_rewardGroup", _rewardGroup);
    fields.Link("_itemContainer", _itemContainer);
    fields.Link("_rewardTitle", _rewardTitle);
    fields.Link("_inactivePremium", _inactivePremium);
    fields.Link("_resourceList", _resourceList);
    fields.Link("_premiumList", _premiumList);
    fields.Link("_trophyPanel", _trophyPanel);
    fields.Link("_trophyText", _trophyText);
    fields.Link("_pointingHand", _pointingHand);
    fields.Link("_resourceView", _resourceView);
    fields.Link("_equipmentIconView", _equipmentIconView);
    fields.Link("_premiumResource", _premiumResource);
    fields.Link("_runeIconView", _runeIconView);
    fields.Link("_equipmentCardRewardView", _equipmentCardRewardView);
    fields.Value("victoryParticle", _victoryParticleTemplate);
}

void BattleOverDialog::OnCreate() {
    Dialog::OnCreate();
    _homeButton->OnClick().Add([this] { OnHome(); });
    _mapButton->OnClick().Add([this] { OnMap(); });
    _replayButton->OnClick().Add([this] { OnReplay(); });
    // Taken before any tween has moved the hand. ShowButtons measures the swing from this point,
    // so a later call does not start from wherever the hand happened to be.
    _handRest = _pointingHand->GetComponent<Engine::RectTransform>()->AnchoredPosition();
}

void BattleOverDialog::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

// A reporter's late answer finds nobody listening.
void BattleOverDialog::OnDestroy() {
    _disposables.Dispose();
    // The pointing hand's tween loops without end and holds a plain pointer to its rectangle, so
    // it has to go together with the dialog.
    _tweener.Clear();
}

// A won battle whose reporter hands back no list (none, or no reporter at all) would leave the player without a
// way out, since the buttons come at the end of the reward animation: they come at once instead, as after a defeat.
void BattleOverDialog::Show(bool win, BattleConstants::Team winTeam) {
    Dialog::Show();
    // Kept in a member because the reporter's answer and both animations read it after this call
    // has returned.
    _win = win;
    // Set again by AddReward when a trophy reward with a value arrives; RewardAnimation then uses
    // it to decide on the trophy panel.
    _pvpResult = false;
    SetShown(_victory, win);
    SetShown(_defeat, !win);
    SetShown(_trophyPanel, false);
    SetShown(_rewardGroup, false);
    SetShown(_rewardTitle, false);
    SetShown(_inactivePremium, false);
    SetShown(_pointingHand, false);
    // Besides hiding the buttons, this already switches the map and replay buttons off in the
    // option for a new player.
    ShowButtons(false);
    _titleRoutine.Stop();
    _titleRoutine = StartRoutine(TitleAnimation());
    // A shower left from an earlier showing is removed first, so that at most one hangs from the
    // camera.
    HideVictoryParticle();
    if (win) ShowVictoryParticle();

    const std::shared_ptr<BattleData> data = _battles->Data;
    bool reporting = false;
    if (data && data->overHandler) {
        reporting = true;
        data->overHandler->BattleOver(winTeam)
            .Subscribe(
                [this](const BattleRewards& rewards) {
                    // An empty list is not the same as no list: an empty one still runs
                    // ShowRewards and its animation, which brings the buttons, while a null one
                    // has to bring them here.
                    if (rewards) {
                        ShowRewards(*rewards);
                    } else if (_win) {
                        ShowButtons(true);
                    }
                },
                [this](std::exception_ptr error) { OnReportFailed(error); })
            .AddTo(_disposables);
    }
    // After a win with a reporter the buttons wait for the answer. In the other cases, a defeat or
    // a win without a reporter, nothing later is certain to show them.
    if (!win || !reporting) ShowButtons(true);
}

// A result the server never took grants nothing: the player leaves as after a defeat, with nothing listed.
void BattleOverDialog::OnReportFailed(std::exception_ptr error) {
    Engine::Log::Warning("BattleOverDialog: the battle's result was not reported: {}", Engine::ErrorMessage(error));
    // After a defeat Show has already turned the buttons on, so only a win needs them here.
    if (_win) ShowButtons(true);
}

std::string BattleOverDialog::WaveTitle(std::string_view title, int frame) {
    std::vector<std::string> characters;
    for (auto it = title.begin(); it != title.end();) {
        const auto start = it;
        // Steps over a whole code point, so a letter of several bytes stays in one piece inside
        // its size tag. Malformed UTF-8 makes utf8::next throw.
        utf8::next(it, title.end());
        characters.emplace_back(start, it);
    }
    // Along a title of one character there is nothing to run along: it only swells and shrinks in time.
    const float span = characters.size() > 1 ? float(characters.size() - 1) : 1.0f;
    std::string text;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Half a sine wave lies along the title and moves through one full turn in TitleWaveFrames
        // frames. With five characters, frame 0 gives the sizes 110, 117, 120, 117, 110, and frame
        // 25, half a turn later, gives 110, 103, 100, 103, 110.
        const float phase = std::numbers::pi_v<float> * float(i) / span -
                            2.0f * std::numbers::pi_v<float> * float(frame) / float(TitleWaveFrames);
        const int size = int(std::lround(std::sin(phase) * 10.0f + 110.0f));
        text += fmt::format("<size={}>{}</size>", size, characters[i]);
    }
    return text;
}

Engine::Routine BattleOverDialog::TitleAnimation() {
    co_await Engine::Seconds(0.1);
    if (!_win) co_return;
    // Read once before the loop: every frame wraps this same text, whereas reading the label again
    // inside the loop would wrap the tags of the frame before.
    const std::string title = _victoryTitle->Text();
    // Fifty frames of 0.02 s make the wave last about one second.
    for (int frame = 0; frame < TitleWaveFrames; ++frame) {
        _victoryTitle->SetText(WaveTitle(title, frame));
        co_await Engine::Seconds(TitleWaveStep);
    }
}

// The stars are particles of the world, so they hang from the battle's camera: they frame the dialog wherever the
// camera stands and stay still while it shakes.
void BattleOverDialog::ShowVictoryParticle() {
    const Engine::Scene& scene = World().ActiveScene();
    // The first battle camera found under the scene's roots is used. Without one the dialog simply
    // opens with no stars.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (auto* camera = scene.Root(i).GetComponentInChildren<BattleCamera>()) {
            // While this scope is open, objects that are created take their injected members from
            // the scene's container, so it has to stand before the Instantiate call. AddTile does
            // the same for its clones.
            Engine::InjectionScope scope(*_container);
            _victoryParticle =
                Engine::Ref<Engine::GameObject>(_templates->Instantiate(_victoryParticleTemplate, camera->Object()));
            return;
        }
    }
}

void BattleOverDialog::HideVictoryParticle() {
    if (_victoryParticle) _victoryParticle->Destroy();
    // The emptied reference makes a second call harmless; Show and the button handlers all call
    // this without asking whether a shower exists.
    _victoryParticle = {};
}

// Clones a prototype under the given parent, switches the clone on whatever the prototype's own
// state, and records it in _tiles so that the next ShowRewards can remove it.
Engine::GameObject& BattleOverDialog::AddTile(const Engine::Ref<Engine::GameObject>& prototype,
                                              const Engine::Ref<Engine::GameObject>& parent) {
    Engine::InjectionScope scope(*_container);
    Engine::GameObject& tile = _templates->Clone(*prototype, *parent);
    tile.SetActive(true);
    _tiles.emplace_back(tile);
    return tile;
}

void BattleOverDialog::ShowRewards(const RewardList& rewards) {
    SetShown(_rewardGroup, true);
    for (auto& tile : _tiles) {
        // Removed at once, because RewardAnimation goes by the children of the lists and must not
        // meet tiles of an earlier showing there.
        if (tile) tile->DestroyNow();
    }
    _tiles.clear();
    _cards.clear();
    SetShown(_resourceList, false);
    SetShown(_premiumList, false);
    // Becomes true when at least one resource or chest tile was made; equipment, runes, cards and
    // trophies leave it alone. It decides whether the title above the list appears.
    bool rewardTitle = false;
    for (const auto& reward : rewards) {
        if (reward) AddReward(*reward, rewardTitle);
    }
    // After a defeat no animation runs, so the resource and premium lists stay hidden; the buttons
    // are already there.
    if (_win) {
        _rewardRoutine.Stop();
        _rewardRoutine = StartRoutine(RewardAnimation(rewardTitle));
    }
}

// Turns one reward into a tile in the container of its kind. A reward whose payload is missing, or
// whose equipment id is not in the data, is passed over before AddTile is called, so it leaves no
// blank tile behind.
void BattleOverDialog::AddReward(const RewardData& reward, bool& rewardTitle) {
    switch (static_cast<RewardType>(reward.rewardType())) {
        case RewardType::Resource: {
            if (!reward.resourceReward()) return;
            const auto& resource = *reward.resourceReward();
            // A reward that does not carry the premium mark counts as an ordinary one. A marked
            // one gets its own prototype and goes to the premium list, which RewardAnimation shows
            // or withholds separately.
            const bool premiumOnly = reward.HasForPremium() && reward.forPremium();
            auto& tile =
                AddTile(premiumOnly ? _premiumResource : _resourceView, premiumOnly ? _premiumList : _resourceList);
            tile.GetComponent<ResourceView>()->Set(resource.ResourceType(), resource.Amount(), false);
            rewardTitle = true;
            return;
        }
        case RewardType::Equipment: {
            if (!reward.equipmentReward()) return;
            const auto equipment = DataHelper::EquipmentData().GetEquipment(reward.equipmentReward()->equipmentId());
            if (!equipment) return;
            AddTile(_equipmentIconView, _itemContainer).GetComponent<EquipmentIconView>()->Init(*equipment, 0);
            return;
        }
        case RewardType::Rune: {
            if (!reward.runeReward()) return;
            const auto& rune = *reward.runeReward();
            AddTile(_runeIconView, _itemContainer)
                .GetComponent<RuneIconView>()
                ->Init(static_cast<RuneType>(rune.runeType()), static_cast<Rarity>(rune.rarity()));
            return;
        }
        case RewardType::Chest: {
            if (!reward.chestReward()) return;
            AddTile(_resourceView, _resourceList)
                .GetComponent<ResourceView>()
                ->SetChest(static_cast<ChestType>(reward.chestReward()->chestType()));
            rewardTitle = true;
            return;
        }
        case RewardType::Card: {
            if (!reward.cardReward()) return;
            const auto& card = *reward.cardReward();
            const auto equipment = DataHelper::EquipmentData().GetEquipment(card.equipmentId());
            if (!equipment) return;
            auto& tile = AddTile(_equipmentCardRewardView, _itemContainer);
            tile.GetComponent<EquipmentCardIconView>()->Init(*equipment, card.level());
            // The card starts face down; TurnCard switches this child off halfway through the
            // turn.
            if (auto* back = tile.Find("Back")) back->SetActive(true);
            _cards.emplace_back(tile);
            return;
        }
        case RewardType::Trophy:
            if (reward.HasTrophies()) {
                _pvpResult = true;
                const std::int64_t trophies = reward.trophies();
                // A gain gets an explicit plus and a loss brings its own minus: 12 reads "+12", 0
                // reads "+0" and -8 reads "-8".
                _trophyText->SetPlainText(trophies >= 0 ? fmt::format("+{}", trophies) : fmt::format("{}", trophies));
                // After a win the reward animation brings the panel in with the list.
                if (!_win) SetShown(_trophyPanel, true);
            } else {
                SetShown(_trophyPanel, false);
            }
            return;
        default: return;
    }
}

// A card turns about its upright middle: it closes to an edge face down and opens again face up.
Engine::Routine BattleOverDialog::TurnCard(Engine::GameObject& card) {
    // The card may be destroyed during the wait below. This reference can be tested afterwards,
    // while the parameter could not.
    Engine::Ref<Engine::GameObject> held(card);
    auto& close = _tweener.Add(Engine::Tweens::ScaleLocal(card, {0.0f, 1.0f, 1.0f}, CardPause / 2));
    close.SetEase(Engine::Ease::InQuad);
    co_await Engine::Seconds(CardPause / 2);
    if (!held) co_return;
    // Done while the card has no width, so the change of side is not seen.
    if (auto* back = held->Find("Back")) back->SetActive(false);
    _tweener.Add(Engine::Tweens::ScaleLocal(*held, {1.0f, 1.0f, 1.0f}, CardPause / 2));
}

Engine::Routine BattleOverDialog::RewardAnimation(bool rewardTitle) {
    for (const auto& card : _cards) {
        if (card) StartRoutine(TurnCard(*card));
        // The wait also applies to a card that is already gone, so the rhythm holds: three cards
        // take 0.6 s before the list appears.
        co_await Engine::Seconds(CardPause);
    }
    SetShown(_resourceList, true);
    SetShown(_rewardTitle, rewardTitle);
    SetShown(_trophyPanel, _pvpResult);
    // The list is set small before its tween starts, so it grows from 0.6 to full size; OutBack
    // carries it slightly past 1 before it settles.
    _resourceList->Transform().SetLocalScale({0.6f, 0.6f, 1.0f});
    _tweener.Add(Engine::Tweens::ScaleLocal(*_resourceList, {1.0f, 1.0f, 1.0f}, 0.3f)).SetEase(Engine::Ease::OutBack);
    co_await Engine::Seconds(ListPause);

    // Asked once, before the counter below goes up, so that the premium list and the counter
    // follow the same answer.
    const bool newPlayer = IsNewPlayer();
    if (_premiumList->ChildCount() > 0 && !newPlayer) {
        // The note about inactive premium appears together with the premium rewards, and only for
        // an account without premium.
        if (!_premiumAccountManager->IsPremium()) SetShown(_inactivePremium, true);
        SetShown(_premiumList, true);
    }
    const std::string& gold = _soundSettings->Clip("battlescene_battleover_getgold");
    for (std::size_t i = 0; i < _resourceList->ChildCount(); ++i) {
        auto* tile = _resourceList->Child(i).GetComponent<ResourceView>();
        // A child of the list without a ResourceView has no number to roll and is skipped.
        if (!tile) continue;
        tile->RollNumber();
        if (tile->Type() == ResourceType::Gold && !gold.empty()) AudioClipExtension::PlaySound(gold);
    }
    // Has to come before the counter is raised, because ShowButtons asks IsNewPlayer again: on
    // going from 2 to 3 first, the player would no longer count as new and would get no hand.
    ShowButtons(true);
    if (newPlayer) {
        auto& counter = _gameInfo->ShowPvePremiumReward;
        counter.SetValue(counter.Value() + 1);
    }
}

// Counts 0, 1 and 2 are those of a new player. The win shown at count 2 raises it to 3, and as
// RewardAnimation raises it only for new players, it goes no further from here.
bool BattleOverDialog::IsNewPlayer() const { return _gameInfo->ShowPvePremiumReward.Value() <= _tutorialPVETimes; }

// The option keeps a new player's buttons off for the rest of its life, so that a replay offers no more.
void BattleOverDialog::ShowButtons(bool shown) {
    const bool newPlayer = IsNewPlayer();
    BattleViewOption& option = *_battleViewOption;
    if (newPlayer) option.SetShowMapButton(false).SetShowReplayButton(false);
    // A button needs both the moment, given by shown, and the option's permission.
    _homeButton->Object().SetActive(shown && option.showHomeButton());
    _replayButton->Object().SetActive(shown && option.showReplayButton());
    _mapButton->Object().SetActive(shown && option.showMapButton());
    if (!shown || !newPlayer) return;
    SetShown(_pointingHand, true);
    // The interface places the hand by its rectangle, so the rectangle is what moves.
    auto* hand = _pointingHand->GetComponent<Engine::RectTransform>();
    // Ends the loop of an earlier call, so that two tweens do not move the hand at the same time.
    _tweener.KillTweensOf(*_pointingHand);
    // The share runs from 0 to 1 and back, half a second each way, without end. The hand's y moves
    // from its rest to 20 less and returns; at share 0.5 it is 10 less.
    _tweener
        .Add(Engine::Tweens::Progress(
            Engine::Ref<Engine::Referent>(_pointingHand.Get()),
            [hand, rest = _handRest](float share) {
                hand->SetAnchoredPosition(rest + glm::vec2(0.0f, HandDrop * share));
            },
            HandSeconds))
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void BattleOverDialog::OnHome() {
    // The stars hang from the camera rather than from the dialog, so they are removed separately
    // before leaving.
    HideVictoryParticle();
    _sceneLoader->LoadScene(_battleViewOption->homeButtonSceneName());
}

void BattleOverDialog::OnMap() {
    HideVictoryParticle();
    _sceneLoader->LoadScene(_battleViewOption->mapButtonSceneName());
}

// The record that was played stays where it was: the same battle plays again, and reports nothing.
void BattleOverDialog::OnReplay() {
    HideVictoryParticle();
    if (_battles->Data) _battles->Data->overHandler = std::make_shared<ReplayOverHandler>();
    // The option object that this scene was loaded with, so that what it switched off stays off.
    std::shared_ptr<BattleViewOption> option;
    if (const auto& current = _sceneLoader->CurrentScene()) {
        if (const auto* helper = dynamic_cast<const BattleSceneLoaderHelper*>(current->dataLoader.get())) {
            option = helper->Option();
        }
    }
    // Reached when the current scene has no loader of this kind or that loader holds no option.
    // The copy still carries what ShowButtons switched off in the injected option.
    if (!option) option = std::make_shared<BattleViewOption>(*_battleViewOption);
    _sceneLoader->LoadScene(Scenes::BATTLE_SCENE, std::make_shared<BattleSceneLoaderHelper>(option));
}

void RegisterBattleOverComponents(Engine::ComponentRegistry& registry) {
    registry.Add<BattleOverDialog>("BattleOverDialog");
}

}  // namespace Vorn
