#pragma once
/// Small interface trees built in code, for tests that need a rectangle or a button without a template.

#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Vorn::Testing {

struct Placement {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

/// A child with a rectangle placed as given.
inline Engine::GameObject& AddBox(Engine::GameObject& parent, std::string name, const Placement& at = {}) {
    Engine::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(at.anchorMin, at.anchorMax);
    rect.SetPivot(at.pivot);
    rect.SetAnchoredPosition(at.position);
    rect.SetSizeDelta(at.size);
    return child;
}

inline Engine::RectTransform& RectOf(Engine::GameObject& object) {
    return *object.GetComponent<Engine::RectTransform>();
}

}  // namespace Vorn::Testing
