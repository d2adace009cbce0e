/*
 * Fills two kinds of dialog row: Bind registers the widget links by field name, and Init then
 * writes through them, so the links must be made first.
 */
#include "kit/throne_upgrade_room_info.h"

#include "app/localized_label.h"
#include "app/settings.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

namespace Vorn {

void ThroneUpgradeRoomInfo::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_roomSnapshot", _roomSnapshot);
    fields.Link("_roomNameText", _roomNameText);
    fields.Link("_roomStateText", _roomStateText);
}

void ThroneUpgradeRoomInfo::Init(std::string snapshot, std::string roomNameKey, std::string roomStateKey) {
    _roomSnapshot->SetSprite(std::move(snapshot));
    _roomNameText->SetTextByKey(std::move(roomNameKey));
    _roomStateText->SetTextByKey(std::move(roomStateKey));
}

void RequestResourceRow::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_icon", _icon);
    fields.Link("_amount", _amount);
    fields.Link("_increase", _increase);
}

void RequestResourceRow::Init(ResourceType resource, std::int64_t amount, std::int64_t increase) {
    // The sprite settings are an optional injection; without them the icon keeps the sprite it
    // had.
    if (_spriteSettings) _icon->SetSprite(_spriteSettings->GetResourceIconSprite(resource));
    _amount->SetText(std::to_string(amount));
    // An increase of 250 reads "+250"; at 0 the label is hidden, though its text is still set.
    _increase->Object().SetActive(increase != 0);
    _increase->SetText("+" + std::to_string(increase));
}

}  // namespace Vorn
