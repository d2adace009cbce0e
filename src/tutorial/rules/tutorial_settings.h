#pragma once
/// Reading the tutorial's scripts, and what their action definitions name, typed. The scripts are read once at start
/// and never change, but for the dweller ids that the overlay fills in.

#include <memory>
#include <string>
#include <vector>

#include "records/enums.h"
#include "records/tutorial.h"
#include "records/tutorial_action.h"
#include "records/tutorial_settings.h"
#include "records/tutorial_step.h"

namespace Vorn {

/// Throws with the path when the file cannot be read or holds no tutorial table.
std::shared_ptr<TutorialSettings> ReadTutorialSettings(const std::string& path);

/// What an action definition names, typed.
inline TutorialActionType ActionTypeOf(const TutorialAction& action) {
    return static_cast<TutorialActionType>(action.actionType());
}
inline TutorialUIContainerType ContainerOf(const TutorialAction& action) {
    return static_cast<TutorialUIContainerType>(action.uiContainerType());
}
/// The scene that a container type names; empty for a type that matches every scene.
std::string SceneNameOf(TutorialUIContainerType container);
/// An orientation left at 0 in the content points down.
inline ArrowOrientation OrientationOf(std::int64_t value) {
    return value == 0 ? ArrowOrientation::Down : static_cast<ArrowOrientation>(value);
}

}  // namespace Vorn
