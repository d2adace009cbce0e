/*
 * Loads the tutorial scripts from a JSON file into one settings object, and maps the interface
 * container that an action names to the name of its scene.
 */
#include "tutorial/rules/tutorial_settings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "records/tutorial_trigger.h"
#include "wire/json.h"

namespace Vorn {

std::shared_ptr<TutorialSettings> ReadTutorialSettings(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("Cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    auto settings = std::make_shared<TutorialSettings>();
    try {
        Wire::ReadJson(*settings, text.str());
    } catch (const std::exception& error) {
        // The parser gets only the text, so the path is put in front of its message here.
        throw std::runtime_error(path + ": " + error.what());
    }
    return settings;
}

std::string SceneNameOf(TutorialUIContainerType container) {
    switch (container) {
        case TutorialUIContainerType::Home: return "HomeScene";
        case TutorialUIContainerType::Map: return "MapScene";
        case TutorialUIContainerType::Mission: return "MissionScene";
        case TutorialUIContainerType::Battle: return "BattleScene";
    }
    // Numbers outside the four cases end here too, since ContainerOf casts the content's value
    // unchecked.
    return {};
}

}  // namespace Vorn
