/*
 * Fills and closes the tip that shows a resource's name, icon, capacity and hourly production, and
 * binds the fields of a resource message. Enabling the tip starts a timer that ends in the same
 * Close as a tap on its button. Inti only fills in the contents and place; it neither shows the
 * tip nor starts the timer.
 */
#include "castle/view/resource_brief.h"

#include <string>

#include "app/localized_label.h"
#include "app/screen_shape.h"
#include "app/settings.h"
#include "castle/rules/production_manager.h"
#include "castle/rules/production_rules.h"
#include "castle/rules/resource_manager.h"
#include "engine/scene/fields.h"
#include "engine/scene/routine.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "home_ui/rules/home_screen_rules.h"
#include "records/enums.h"

namespace Vorn {

namespace {

// The two keys differ in the case of their first letter; they must stay spelled as the bound data
// has them.
void BindChoices(Engine::Fields& fields, ResourceType& resource, RewardType& reward) {
    fields.Choice("ResourceType", resource, NamedMembers<ResourceType>());
    fields.Choice("rewardType", reward, NamedMembers<RewardType>());
}

}  // namespace

void RegisterResourceBriefComponents(Engine::ComponentRegistry& registry) {
    registry.Add<ResourceBrief>("ResourceBrief");
    registry.Add<ResourceMessage>("ResourceMessage");
}

void ResourceBrief::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_resource", _resource);
    fields.Link("_oneHourProduction", _oneHourProduction);
    fields.Link("_capacity", _capacity);
    fields.Link("_icon", _icon);
    fields.Link("_closeButton", _closeButton);
    fields.Value("autoHideSeconds", autoHideSeconds);
}

void ResourceBrief::OnCreate() {
    _closeButton->OnClick().Add([this] { Close(); });
}

void ResourceBrief::OnEnable() { StartRoutine(CloseAfterAWhile()); }

// The routine ends with the tip, so one left from an earlier showing never closes a later one early.
Engine::Routine ResourceBrief::CloseAfterAWhile() {
    co_await Engine::RealSeconds(autoHideSeconds);
    Close();
}

// Both the button and the timer end here. What is switched off is the close button's object, so
// that object has to carry the tip for the whole of it to disappear.
void ResourceBrief::Close() { _closeButton->Object().SetActive(false); }

// The numbers are read once, at the call, and do not follow later changes in stock or production.
// Without a RectTransform the tip keeps its place but is still filled.
void ResourceBrief::Inti(ResourceType type, float x, float y) {
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition(HomeScreenRules::ResourceBriefPosition(x, y, ScreenShape::MainCameraAspect(World())));
    }
    // A type without a name key clears the label, so the name from an earlier showing does not
    // stay beside the new icon.
    const std::string_view key = HomeScreenRules::ResourceNameKey(type);
    if (key.empty()) {
        _resource->SetText("");
    } else {
        _resource->SetTextByKey(std::string(key));
    }
    _icon->SetSprite(_spriteSettings->GetResourceIconSprite(type));
    _capacity->SetText(std::to_string(_resourceManager->Stock().ResourceCapacity(type)));
    // Production is calculated per second, so it goes through PerHour before it is shown.
    _oneHourProduction->SetText(
        std::to_string(ProductionRules::PerHour(_productionManager->CalcProductionPerSecond(type))));
}

void ResourceMessage::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    BindChoices(fields, resourceType, rewardType);
    fields.Link("_resourceIcon", _resourceIcon);
    fields.Link("_resourceNum", _resourceNum);
    fields.Link("_button", _button);
}

}  // namespace Vorn
