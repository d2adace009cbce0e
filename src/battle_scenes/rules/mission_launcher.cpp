/*
 * Works out what the mission map shows for a level and takes a chosen level into battle. The free
 * functions calculate only from the levels, counts and lists passed to them. GoBattle checks the
 * squad, the mission and the costs before it changes the stock, then builds one reporter that both
 * the battle record and the scene loader hold. That shared reporter carries the rewards from the
 * accepted start to the end of the battle.
 */
#include "battle_scenes/rules/mission_launcher.h"

#include "app/localization_keys.h"
#include "app/log_event.h"
#include "app/scene_loader.h"
#include "app/settings.h"
#include "battle/random_utils.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/battle_view_option.h"
#include "battle_scenes/rules/mission_data_manager.h"
#include "battle_scenes/rules/mission_over_handler.h"
#include "castle/rules/resource_manager.h"
#include "engine/core/log.h"
#include "records/mission_data.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

/// A mission battle's random list: the client draws it, as no server sets the battle up.
constexpr std::int32_t RandomCount = 512;
// Goes into the draw and into the record alike, so the record names the maximum its numbers were
// drawn with.
constexpr std::int32_t RandomMax = 16777216;

}  // namespace

// With level 5 enabled, 6 is out of reach and 5 is next whatever todayCanPlay says; only levels 1
// to 4 depend on it.
MissionButtonState MissionStateOf(std::int32_t level, std::int32_t enabledLevel, bool todayCanPlay) {
    if (level > enabledLevel) return MissionButtonState::OutOfReach;
    if (level == enabledLevel) return MissionButtonState::Next;
    return todayCanPlay ? MissionButtonState::PlayableAgain : MissionButtonState::DoneToday;
}

// The answer is an index from 0: 3 missions on 10 buttons give 2, 12 missions give 9.
std::optional<std::int32_t> LastMapButton(std::int32_t missions, std::int32_t buttons) {
    if (missions <= 0 || buttons <= 0) return std::nullopt;
    return missions < buttons ? missions - 1 : buttons - 1;
}

std::optional<std::int32_t> MapScrollButton(std::int32_t presentLevel, std::int32_t buttons) {
    if (buttons <= 0) return std::nullopt;
    // Levels count from 1 and buttons from 0, so the level used as an index is already the button
    // after it: level 3 gives index 3, the button of level 4. With 10 buttons, level 10 is held at
    // 9.
    return presentLevel < buttons ? std::max(presentLevel, 0) : buttons - 1;
}

MissionLauncher::Units MissionLauncher::GetMissionMonsters(const MissionData& data) {
    if (!data.HasBoss() || !data.boss()) return data.monsters();
    // The mark is set on the mission's own boss record, not on a copy, so it stays after the call.
    data.boss()->IsMonsterBoss = true;
    // A copy, so that adding the boss does not lengthen the mission's own list.
    auto opponents = data.monsters();
    opponents.push_back(data.boss());
    return opponents;
}

std::string MissionBackground(const std::vector<std::int64_t>& bossLevels, const std::vector<std::string>& backgrounds,
                              std::int32_t level) {
    if (backgrounds.empty()) return {};
    for (std::size_t chapter = 0; chapter < bossLevels.size() && chapter < backgrounds.size(); ++chapter) {
        // A boss level still belongs to the chapter it ends: with bosses at 10 and 20, level 10
        // takes the first background and level 11 the second.
        if (bossLevels[chapter] < level) continue;
        if (!backgrounds[chapter].empty()) return backgrounds[chapter];
        break;
    }
    return backgrounds.back();
}

std::string MissionLauncher::GetPicStrByMissionLevel(std::int32_t level) const {
    const auto& backgrounds = _spriteSettings->BattleBackground.missionBackground;
    if (backgrounds.empty()) {
        Engine::Log::Error("_spriteSettings.BattleBackground.missionBackground null");
        return {};
    }
    // Every mission is read: the whole ladder is loaded before the map can launch one.
    std::vector<std::int64_t> bosses;
    for (std::int32_t at = 1; at <= _missionManager->GetTotalMissions(); ++at) {
        const auto mission = _missionManager->GetMission(at);
        // Gathered in ladder order, because MissionBackground stops at the first boss that is not
        // below the level.
        if (mission && mission->HasBoss()) bosses.push_back(mission->level());
    }
    return MissionBackground(bosses, backgrounds, level);
}

std::optional<std::string_view> MissionLauncher::GoBattle(std::int32_t level, const Units& team0, const Units& team1) {
    _missionManager->PresentLevel = level;
    if (team0.empty()) return LocalizationKeys::need_squad_in_barracks;
    const auto data = _missionManager->GetMission(level);
    if (!data) {
        Engine::Log::Error("MissionData is null. Level: {0}", level);
        return std::string_view{};
    }
    auto& stock = _resourceManager->Stock();
    if (!stock.HasEnoughResources(data->costs())) return LocalizationKeys::not_enough_resource;
    // Charged now and never refunded: a refused start leaves the stock to the next load.
    stock.ConsumeResources(data->costs());

    auto reporter = std::make_shared<MissionOverHandler>(
        level, MissionServices{&*_gameService, &*_missionManager, &*_rewardManager, &*_gameData, &*_publisher});
    // The record has to be in place before the scene is asked for, since the battle scene reads it
    // when it starts.
    _battles->Data = BattleDataProvider::Create(
        team0, team1, RandomUtils::Instance().RandomLongs(RandomCount, RandomMax), RandomMax, reporter);
    auto option = std::make_shared<BattleViewOption>();
    option->SetBackground(GetPicStrByMissionLevel(level)).SetMapButtonSceneName(Scenes::MISSION_SCENE);
    _sceneLoader->LoadScene(Scenes::BATTLE_SCENE,
                            std::make_shared<MissionBattleSceneLoader>(option, reporter, *_gameService, level));
    if (auto* log = _logEvent.Get()) log->Log("mission_go", "mission_level", level);
    return std::nullopt;
}

}  // namespace Vorn
