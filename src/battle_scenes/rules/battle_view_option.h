#pragma once
/// How one battle is presented: its background, which buttons its end dialog offers and which scenes they load.
/// A launch builds one and hands it to the battle scene with a `BattleSceneLoaderHelper`; the end dialog may switch
/// buttons off on it, and its replay passes the same option to the next battle.

#include <memory>
#include <string>

#include "app/scene_loader.h"

namespace Vorn {

class BattleViewOption {
public:
    /// The content name of the background's sprite; empty for the scene's default battle background.
    const std::string& background() const { return _background; }
    bool showMapButton() const { return _showMapButton; }
    bool showHomeButton() const { return _showHomeButton; }
    bool showReplayButton() const { return _showReplayButton; }
    const std::string& mapButtonSceneName() const { return _mapButtonSceneName; }
    const std::string& homeButtonSceneName() const { return _homeButtonSceneName; }

    BattleViewOption& SetBackground(std::string sprite) {
        _background = std::move(sprite);
        return *this;
    }
    BattleViewOption& SetShowMapButton(bool show) {
        _showMapButton = show;
        return *this;
    }
    BattleViewOption& SetShowHomeButton(bool show) {
        _showHomeButton = show;
        return *this;
    }
    BattleViewOption& SetShowReplayButton(bool show) {
        _showReplayButton = show;
        return *this;
    }
    BattleViewOption& SetMapButtonSceneName(std::string scene) {
        _mapButtonSceneName = std::move(scene);
        return *this;
    }
    BattleViewOption& SetHomeButtonSceneName(std::string scene) {
        _homeButtonSceneName = std::move(scene);
        return *this;
    }

private:
    std::string _background;
    bool _showMapButton = true;
    bool _showHomeButton = true;
    bool _showReplayButton = true;
    std::string _mapButtonSceneName = Scenes::MAP_SCENE;
    std::string _homeButtonSceneName = Scenes::HOME_SCENE;
};

/// Prepares the battle scene: binds the option (a default one when none is given) as the scene's only instance. It
/// has nothing to wait for, so the scene loads at once.
class BattleSceneLoaderHelper : public SceneLoader::DataPreparer {
public:
    explicit BattleSceneLoaderHelper(std::shared_ptr<BattleViewOption> option);

    const std::shared_ptr<BattleViewOption>& Option() const { return _option; }

private:
    std::shared_ptr<BattleViewOption> _option;
};

}  // namespace Vorn
