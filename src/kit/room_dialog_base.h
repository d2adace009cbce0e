#pragma once
/// The base of the dialogs about one room, opened from the room action bar: it carries the room the bar was shown
/// for and writes the room's name and level into the title. The room is held weakly: a merge destroys the views of
/// the rooms it joins, and a dialog left open over one then finds no room rather than a dead one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Container;
class GameObject;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ILocalization;
class LocalizedLabel;
class RoomData;
class RoomManager;
class RoomView;
class ServerConfigManager;

namespace RoomDialogRules {
struct RequestRow;
}

/// A room's name and level as its dialogs and its action bar title them, put together again in each language.
std::function<std::string(const ILocalization&)> RoomTitle(std::string nameKey, std::int64_t level);

/// The clan hall's part of a room dialog, shown in place of the room's description: the hall's own description, its
/// figures and one row a resource that members may ask for, copied from a hidden row of the layout.
struct ClanHallPart {
    Engine::Ref<Engine::GameObject> _clanhallDescriptionContainer, _clanhallAttribute;
    Engine::Ref<Engine::GameObject> _clanhallRequestResourceContainer, _requestResourceInfoTemplate;

    void Bind(Engine::Fields& fields);
    void Hide();
};

class RoomDialogBase : public Dialog {
public:
    void Bind(Engine::Fields& fields) override;

    /// Shows the dialog, then the title of its room. A derived dialog that shows more calls this first.
    void Show() override;

    /// Null before the bar set one, and once its view is gone.
    RoomView* GetRoomView() const { return _roomView.Get(); }
    void SetRoomView(RoomView* view);
    /// The record of the dialog's room; null without one.
    std::shared_ptr<RoomData> Room() const;

    /// The picture of a room type, as the build menu shows it.
    static std::string SnapshotSprite(RoomType type);

protected:
    /// The room type's picture and its description.
    void ShowRoomPicture(Engine::UiImage* snapshot, LocalizedLabel* description) const;
    /// A fresh copy of a hidden row of the layout, shown under `parent`, its components injected from the scene.
    /// The layout keeps the row itself outside the lists it fills.
    Engine::GameObject& AddRow(const Engine::GameObject& row, Engine::GameObject& parent);
    static void ClearRows(Engine::GameObject& parent);
    /// Fills the list with the room types that throne level `throneLevel` first allows more of, then those it lets
    /// rise further.
    void FillThroneUnlocks(Engine::GameObject& list, const Engine::GameObject& row, ServerConfigManager& config,
                           std::int32_t throneLevel);
    /// Shows the clan hall's part instead of the description, a row for each request with what the next level adds.
    void ShowClanHall(const ClanHallPart& part, LocalizedLabel* description,
                      const std::vector<RoomDialogRules::RequestRow>& requests);

    /// May be absent in a layout.
    Engine::Ref<LocalizedLabel> title;
    Engine::InjectOptional<ILocalization> _localization;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<Engine::Container> _container;

private:
    Engine::Ref<RoomView> _roomView;
};

}  // namespace Vorn
