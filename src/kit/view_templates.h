#pragma once
/// Builds one of the scene's view templates, named by its field in the assets binding ("TrainingCountDown",
/// "PregnantIndicator"...), under a parent, its components injected from `container` when one is given. A name the
/// binding lacks is an error that names it.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/game_object.h"

namespace Vorn::Engine {
class Container;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;

Engine::GameObject& InstantiateView(const AssetsBinding& assets, Engine::TemplateLibrary& templates,
                                    Engine::Container* container, std::string_view name, Engine::GameObject& parent);

/// The component of type T on the root of the view just built; an error when the template has none.
template <typename T>
T& InstantiateViewComponent(const AssetsBinding& assets, Engine::TemplateLibrary& templates,
                            Engine::Container* container, std::string_view name, Engine::GameObject& parent) {
    auto& made = InstantiateView(assets, templates, container, name, parent);
    if (auto* component = made.GetComponent<T>()) return *component;
    made.DestroyNow();
    throw std::runtime_error("the view " + std::string(name) + " lacks its component");
}

}  // namespace Vorn
