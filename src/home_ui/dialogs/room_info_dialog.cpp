/*
 * Shows a room's picture and description, plus one extra part for a storage room or a clan hall.
 * Each showing first hides the optional parts, then turns on what the room's config calls for, so
 * nothing is carried over from the room shown before.
 */
#include "home_ui/dialogs/room_info_dialog.h"

#include "app/localized_label.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "home_ui/rules/room_dialog_rules.h"
#include "records/room_data.h"

namespace Vorn {

void RoomInfoDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("snapshot", snapshot);
    fields.Link("description", description);
    fields.Link("_commonContainer", _commonContainer);
    fields.Link("_capacityAttribute", _capacityAttribute);
    fields.Link("_storageCapcityResouceImage", _storageCapcityResouceImage);
    fields.Link("_storageCapacityText", _storageCapacityText);
    _clanHall.Bind(fields);
}

void RoomInfoDialog::Show() {
    RoomDialogBase::Show();
    // The common container is switched off with the capacity part and on again just below, so it
    // is visible even when there is no room to describe.
    for (auto* part : {_commonContainer.Get(), _capacityAttribute.Get()}) {
        if (part) part->SetActive(false);
    }
    _clanHall.Hide();
    _commonContainer->SetActive(true);
    const auto room = Room();
    if (!room) return;
    description->Object().SetActive(true);
    ShowRoomPicture(snapshot.Get(), description.Get());
    const auto config = _configManager->GetRoomConfig(room->RoomType());
    if (!config) return;
    // Storage is tested first, so a config with both flags shows only its capacity. A storage
    // without a value for this level keeps just the picture and description.
    if (config->storageRoom()) {
        const auto storage = RoomDialogRules::CurrentStorage(*config, *room);
        if (!storage) return;
        _capacityAttribute->SetActive(true);
        if (_spriteSettings) {
            _storageCapcityResouceImage->SetSprite(_spriteSettings->GetResourceIconSprite(storage->resource));
        }
        _storageCapacityText->SetText(std::to_string(storage->capacity));
    } else if (config->clanHall()) {
        const auto requests = RoomDialogRules::CurrentRequests(*config, *room);
        if (!requests.empty()) ShowClanHall(_clanHall, description.Get(), requests);
    }
}

}  // namespace Vorn
