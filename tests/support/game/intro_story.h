#pragma once
// A new account sees the intro story before its castle. Tests that begin at the castle end the story as soon as it
// is on screen, as the story's own ending does, and go on to the home scene.

#include "engine/scene/world.h"
#include "goals/view/story_controller.h"

namespace Vorn::Testing {

inline void EndIntroStory(const Engine::World& world) {
    if (auto* story = StoryController::Find(world); story && !story->IsEnding()) story->LoadNextScene();
}

}  // namespace Vorn::Testing
