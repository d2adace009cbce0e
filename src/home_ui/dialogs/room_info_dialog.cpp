#include "home_ui/dialogs/room_info_dialog.h"

#include "app/localized_label.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "home_ui/kit/throne_upgrade_room_info.h"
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
    fields.Link("_clanhallDescriptionContainer", _clanhallDescriptionContainer);
    fields.Link("_clanhallAttribute", _clanhallAttribute);
    fields.Link("_clanhallRequestResourceContainer", _clanhallRequestResourceContainer);
    fields.Link("_requestResourceInfoTemplate", _requestResourceInfoTemplate);
}

void RoomInfoDialog::Show() {
    RoomDialogBase::Show();
    for (auto* part : {_commonContainer.Get(), _capacityAttribute.Get(), _clanhallDescriptionContainer.Get(),
                       _clanhallAttribute.Get()}) {
        if (part) part->SetActive(false);
    }
    if (_commonContainer) _commonContainer->SetActive(true);
    const auto room = Room();
    if (!room) return;
    if (description) description->Object().SetActive(true);
    ShowRoomPicture(snapshot.Get(), description.Get());
    const auto config = _configManager->GetRoomConfig(room->RoomType());
    if (!config) return;
    if (config->storageRoom()) {
        const auto storage = RoomDialogRules::CurrentStorage(*config, *room);
        if (!storage) return;
        if (_capacityAttribute) _capacityAttribute->SetActive(true);
        if (_storageCapcityResouceImage && _spriteSettings) {
            _storageCapcityResouceImage->SetSprite(_spriteSettings->GetResourceIconSprite(storage->resource));
        }
        if (_storageCapacityText) _storageCapacityText->SetText(std::to_string(storage->capacity));
    } else if (config->clanHall()) {
        const auto requests = RoomDialogRules::CurrentRequests(*config, *room);
        if (requests.empty()) return;
        if (_clanhallDescriptionContainer) _clanhallDescriptionContainer->SetActive(true);
        if (_clanhallAttribute) _clanhallAttribute->SetActive(true);
        if (description) description->Object().SetActive(false);
        if (!_clanhallRequestResourceContainer || !_requestResourceInfoTemplate) return;
        ClearRows(*_clanhallRequestResourceContainer);
        for (const auto& request : requests) {
            auto& row = AddRow(*_requestResourceInfoTemplate, *_clanhallRequestResourceContainer);
            if (auto* view = row.GetComponent<RequestResourceRow>()) {
                view->Init(request.resource, request.amount.current, 0);
            }
        }
    }
}

}  // namespace Vorn
