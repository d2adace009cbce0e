/*
 * Looks a template up by name in the assets binding and instantiates it under the parent, with or
 * without injection.
 */
#include "kit/view_templates.h"

#include <stdexcept>
#include <string>

#include "app/settings.h"
#include "engine/inject/container.h"
#include "engine/scene/template_library.h"

namespace Vorn {

Engine::GameObject& InstantiateView(const AssetsBinding& assets, Engine::TemplateLibrary& templates,
                                    Engine::Container* container, std::string_view name, Engine::GameObject& parent) {
    const auto found = assets.views.find(name);
    if (found == assets.views.end()) throw std::runtime_error("the assets binding has no view " + std::string(name));
    if (!container) return templates.Instantiate(found->second, parent);
    // Lives until the return, so it covers the whole instantiation and ends even when that throws.
    Engine::InjectionScope scope(*container);
    return templates.Instantiate(found->second, parent);
}

}  // namespace Vorn
