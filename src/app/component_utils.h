#pragma once
/// Searches and changes over an object's subtree that several views need.

#include <string_view>

#include "engine/scene/game_object.h"

namespace Vorn::ComponentUtils {

/// The first direct child of that name; failing that, the same search in each child's subtree, children in order.
/// A near child wins over a deeper one that comes first. Inactive children count; null when none has the name.
Engine::GameObject* GetChildByName(const Engine::GameObject& object, std::string_view name);

/// Puts the object and every descendant on the layer (0 to 31), as a model shown through another camera needs.
void SetLayersRecursively(Engine::GameObject& object, int layer);

/// The first component of the type, in the object's subtree (itself first, inactive ones too), whose object has
/// that name; null when none.
template <typename T>
T* GetComponentByName(const Engine::GameObject& object, std::string_view name) {
    for (T* component : object.GetComponentsInChildren<T>(true)) {
        if (component->Object().Name() == name) return component;
    }
    return nullptr;
}

}  // namespace Vorn::ComponentUtils
