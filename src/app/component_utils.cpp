/*
 * Walks an object's children by recursion, to find one by name or to set a layer.
 */
#include "app/component_utils.h"

namespace Vorn::ComponentUtils {

Engine::GameObject* GetChildByName(const Engine::GameObject& object, std::string_view name) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Engine::GameObject& child = object.Child(i);
        if (child.Name() == name && !child.IsDestroying()) return &child;
    }
    // Deeper levels wait until the loop above has failed: with children A (holding X) and X, the
    // direct X is returned.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (Engine::GameObject* found = GetChildByName(object.Child(i), name)) return found;
    }
    return nullptr;
}

void SetLayersRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) SetLayersRecursively(object.Child(i), layer);
}

}  // namespace Vorn::ComponentUtils
