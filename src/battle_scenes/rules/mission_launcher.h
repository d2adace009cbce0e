#pragma once
/// What the mission map does with a level: who fights it, on which background, and the launch itself, which charges
/// the costs, hands the battle record over and asks for the battle scene. The map shows the toasts; this decides.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inject/inject.h"

namespace Vorn {

class BattleDataProvider;
class GameDataLoader;
class IGameService;
class IRewardHandler;
class LogEvent;
class MissionData;
class MissionDataManager;
class Publisher;
class ResourceManager;
class SceneLoader;
class SpriteSettings;
class UnitData;

/// How a level's button shows the player's progress.
enum class MissionButtonState { OutOfReach, Next, PlayableAgain, DoneToday };

/// Won before (playable again or done for today), the next one to win, or out of reach.
MissionButtonState MissionStateOf(std::int32_t level, std::int32_t enabledLevel, bool todayCanPlay);

/// The button whose right edge ends the map: the last mission's, or the last button's when there are more
/// missions than buttons; none without a mission or a button, since then there is nothing to size.
std::optional<std::int32_t> LastMapButton(std::int32_t missions, std::int32_t buttons);
/// The button that the map opens at: the one after the latest launch, or the last button; none without buttons.
std::optional<std::int32_t> MapScrollButton(std::int32_t presentLevel, std::int32_t buttons);

/// The background of a level: the chapters end at the boss levels (in order) and take the backgrounds in order;
/// levels past the last boss, and chapters past the last background or with an empty one, take the last. Empty
/// without backgrounds.
std::string MissionBackground(const std::vector<std::int64_t>& bossLevels, const std::vector<std::string>& backgrounds,
                              std::int32_t level);

class MissionLauncher {
public:
    using Units = std::vector<std::shared_ptr<UnitData>>;

    /// The opponents: the monsters, then the boss, marked as the boss for the tiles.
    static Units GetMissionMonsters(const MissionData& data);
    /// The battle's background by `MissionBackground` over the ladder's bosses; empty (the battle scene's default)
    /// without mission backgrounds.
    std::string GetPicStrByMissionLevel(std::int32_t level) const;
    /// Launches the level with these squads: the launch's level becomes the map's scroll target first, then the
    /// squad and the costs are checked, the costs charged, the record handed over and the battle scene asked for
    /// with the server's start as its preparer. Answers the text key of a refusal (empty for a level without a
    /// mission, which has nothing to tell the player), or nothing when launched.
    std::optional<std::string_view> GoBattle(std::int32_t level, const Units& team0, const Units& team1);

private:
    Engine::Inject<MissionDataManager> _missionManager;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<IRewardHandler> _rewardManager;
    Engine::Inject<GameDataLoader> _gameData;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<BattleDataProvider> _battles;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::InjectOptional<LogEvent> _logEvent;
};

}  // namespace Vorn
