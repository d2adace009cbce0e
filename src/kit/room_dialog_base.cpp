/*
 * Fills what dialogs about one room have in common: the title, the picture, the clan hall's part
 * and the throne's unlock lists, with rows copied from a hidden layout row. The room is reached
 * through a weak reference that is read anew on each use, so the methods that need it check for
 * null and leave their labels alone without it. SetRoomView has to come before Show, because Show
 * takes the title's name and level from the room set at that moment.
 */
#include "kit/room_dialog_base.h"

#include <optional>

#include "app/localization.h"
#include "app/localized_label.h"
#include "app/server_config_manager.h"
#include "castle/rules/room_manager.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"
#include "home_ui/rules/room_dialog_rules.h"
#include "kit/room_settings.h"
#include "kit/room_view.h"
#include "kit/throne_upgrade_room_info.h"
#include "records/room_data.h"

namespace Vorn {

void ClanHallPart::Bind(Engine::Fields& fields) {
    fields.Link("_clanhallDescriptionContainer", _clanhallDescriptionContainer);
    fields.Link("_clanhallAttribute", _clanhallAttribute);
    fields.Link("_clanhallRequestResourceContainer", _clanhallRequestResourceContainer);
    fields.Link("_requestResourceInfoTemplate", _requestResourceInfoTemplate);
}

void ClanHallPart::Hide() {
    // The request rows are not touched here; ShowClanHall clears them before it fills their
    // container again.
    for (const auto* part : {&_clanhallDescriptionContainer, &_clanhallAttribute}) {
        if (*part) (*part)->SetActive(false);
    }
}

void RoomDialogBase::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.OptionalLink("title", title);
}

void RoomDialogBase::SetRoomView(RoomView* view) { _roomView = Engine::Ref<RoomView>(view); }

std::shared_ptr<RoomData> RoomDialogBase::Room() const {
    const RoomView* view = GetRoomView();
    return view ? view->RoomData() : nullptr;
}

void RoomDialogBase::Show() {
    Dialog::Show();
    const RoomView* view = GetRoomView();
    // The dialog is already open at this point, so a missing label, view or record costs only the
    // title.
    if (!title || !view || !view->RoomData()) return;
    title->Text().SetComposedText(RoomTitle(view->NameKey(), static_cast<std::int64_t>(view->RoomData()->level())));
}

std::function<std::string(const ILocalization&)> RoomTitle(std::string nameKey, std::int64_t level) {
    // The name key and level are captured by value and the room is not, so the title can be
    // composed again after the room's view is gone. It keeps the level it was made with until Show
    // runs again.
    return [nameKey = std::move(nameKey), level](const ILocalization& texts) {
        // A key without a text is shown as it stands.
        return texts.Format("room_dialog_title", texts.Get(nameKey).value_or(nameKey),
                            RoomDialogRules::TitleLevel(level));
    };
}

std::string RoomDialogBase::SnapshotSprite(RoomType type) { return RoomSnapshotSprite(type); }

void RoomDialogBase::ShowRoomPicture(Engine::UiImage* snapshot, LocalizedLabel* description) const {
    const auto room = Room();
    if (!room) return;
    if (snapshot) snapshot->SetSprite(SnapshotSprite(room->RoomType()));
    // The picture needs only the type, so it is set even for a type the catalogue lacks; the
    // description then keeps its text.
    const RoomDef* def = _roomManager->Catalogue().GetRoomDef(room->RoomType());
    if (description && def) description->SetTextByKey(def->descKey);
}

Engine::GameObject& RoomDialogBase::AddRow(const Engine::GameObject& row, Engine::GameObject& parent) {
    // The scope has to be open while the copy is made and switched on, so it is declared out here
    // and ends on return. Without a container no scope is opened and the row is still copied.
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container.Get());
    Engine::GameObject& copy = _templates->Clone(row, parent);
    copy.SetActive(true);
    return copy;
}

// At once, so that a list filled again right after holds only its new rows.
void RoomDialogBase::ClearRows(Engine::GameObject& parent) {
    while (parent.ChildCount() > 0) parent.Child(parent.ChildCount() - 1).DestroyNow();
}

void RoomDialogBase::ShowClanHall(const ClanHallPart& part, LocalizedLabel* description,
                                  const std::vector<RoomDialogRules::RequestRow>& requests) {
    for (const auto* shown : {&part._clanhallDescriptionContainer, &part._clanhallAttribute}) {
        if (*shown) (*shown)->SetActive(true);
    }
    if (description) description->Object().SetActive(false);
    // The description has been swapped by now; a layout without the list or its row merely shows
    // no requests.
    if (!part._clanhallRequestResourceContainer || !part._requestResourceInfoTemplate) return;
    ClearRows(*part._clanhallRequestResourceContainer);
    for (const auto& request : requests) {
        auto& row = AddRow(*part._requestResourceInfoTemplate, *part._clanhallRequestResourceContainer);
        if (auto* view = row.GetComponent<RequestResourceRow>()) {
            view->Init(request.resource, request.amount.current, request.amount.increase);
        }
    }
}

void RoomDialogBase::FillThroneUnlocks(Engine::GameObject& list, const Engine::GameObject& row,
                                       ServerConfigManager& config, std::int32_t throneLevel) {
    // Cleared once for both groups, so the newly allowed rooms stay above the upgradable ones.
    ClearRows(list);
    const auto addRows = [&](const std::vector<RoomType>& types, const std::string& state) {
        for (const RoomType type : types) {
            // A type the catalogue lacks still gets a row, named by its enum name.
            const RoomDef* def = _roomManager->Catalogue().GetRoomDef(type);
            if (auto* info = AddRow(row, list).GetComponent<ThroneUpgradeRoomInfo>()) {
                info->Init(SnapshotSprite(type), def ? def->nameKey : ToString(type), state);
            }
        }
    };
    // The configuration refills one list for each question, so the first is used up before the second is asked.
    addRows(config.GetNewRoomsForThroneRoomLevel(throneLevel), "new_room");
    addRows(config.GetUpgradeRoomsForThroneRoomLevel(throneLevel), "upgrade");
}

}  // namespace Vorn
