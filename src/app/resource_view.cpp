/*
 * Fills one cost or reward view, and rows of such views, from game resources. A view first
 * switches between its resource part and its chest part, then writes the icon and the number. The
 * group finds its views once, pairs them with the resource list by index, and can colour each
 * number by comparing the cost with the stock.
 */
#include "app/resource_view.h"

#include <string>

#include "app/scene_object_extensions.h"
#include "app/settings.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "records/game_resource.h"

namespace Vorn {

void ResourceView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.OptionalLink("_resourceObj", _resourceObj);
    fields.OptionalLink("_chestObj", _chestObj);
    fields.Link("_icon", _icon);
    fields.Link("_number", _number);
    fields.OptionalLink("_chestIcon", _chestIcon);
}

void ResourceView::Set(ResourceType resourceType, std::int32_t amount, bool displaySymbol) {
    if (_resourceObj && _chestObj) {
        _resourceObj->SetActive(true);
        _chestObj->SetActive(false);
    }
    // Stored before SetNumber, which reads it to choose the prefix: amount 5 gives "x5" with the
    // symbol and "5" without.
    _displaySymbol = displaySymbol;
    SetIcon(resourceType);
    SetNumber(amount);
}

void ResourceView::SetIcon(ResourceType resourceType) {
    _resourceType = resourceType;
    // Without sprite settings the type is still recorded, and the icon is left as it was.
    if (auto* sprites = _spriteSettings.Get(); sprites) {
        _icon->SetSprite(sprites->GetResourceIconSprite(resourceType));
    }
}

void ResourceView::SetNumber(std::int32_t amount) {
    _amount = amount;
    _number->SetText((_displaySymbol ? "x" : "") + std::to_string(amount));
}

// Rolls to the amount last stored by SetNumber, so call that or Set first.
void ResourceView::RollNumber() { SceneObjectExtensions::RollToNumber(*this, *_number, 0, _amount, 1.0f); }

void ResourceView::SetNumberColor(glm::vec4 colour) { _number->SetColour(colour); }

void ResourceView::SetChest(ChestType chestType) {
    if (_resourceObj && _chestObj) {
        _resourceObj->SetActive(false);
        _chestObj->SetActive(true);
    }
    if (auto* icons = _chestSettings.Get(); icons && _chestIcon) _chestIcon->SetSprite(icons->GetIcon(chestType));
}

void ResourceViewGroup::SetResources(const std::vector<std::shared_ptr<GameResource>>& resources, bool upGradeRoom) {
    if (!std::exchange(_found, true)) {
        // A group is often filled before its dialog shows, so hidden views count too.
        for (auto* view : Object().GetComponentsInChildren<ResourceView>(true)) {
            // The search can return a view on the group's own object; hiding that one would hide
            // the whole row.
            if (view != nullptr && &view->Object() != &Object()) _resourceViews.emplace_back(view);
        }
    }
    const auto* stock = _resourceManager.Get();
    const auto* colours = _colorSettings.Get();
    for (std::size_t i = 0; i < _resourceViews.size(); ++i) {
        ResourceView* view = _resourceViews[i].Get();
        if (!view) continue;
        // A null entry hides its view but keeps its place: with {A, null, C}, views 0 and 2 show.
        const bool shown = i < resources.size() && resources[i];
        view->Object().SetActive(shown);
        if (!shown) continue;
        const GameResource& cost = *resources[i];
        view->Set(cost.ResourceType(), cost.Amount(), false);
        if (upGradeRoom && stock && colours) {
            // Strictly less, so a cost of 50 is red with 49 in stock and white with 50.
            const bool cannotPay = stock->ResourceAmount(cost.ResourceType()) < cost.Amount();
            view->SetNumberColor(cannotPay ? colours->textColorRed : colours->textColorWhite);
        }
    }
}

}  // namespace Vorn
