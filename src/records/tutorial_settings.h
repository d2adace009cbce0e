#pragma once
/// The tutorial's scripts as the content ships them: the tutorials in start priority, and the pause in whole seconds
/// before a following step of several actions.

#include <memory>
#include <vector>

#include "records/generated/tutorial_settings.h"
#include "records/tutorial.h"

namespace Vorn {

class TutorialSettings : public Generated::TutorialSettings {
public:
    using Generated::TutorialSettings::TutorialSettings;

    const std::vector<std::shared_ptr<Tutorial>>& GetTutorials() const { return tutorials(); }
};

}  // namespace Vorn
