#pragma once
/// The dwellers of the castle on screen: one UnitView with its movement per dweller record, built once start-up is
/// ready; the queue of dwellers waiting outside the gate; the reactions to merges, work, growing up, upgrades, new
/// dwellers and reward bubbles; and the drop of a carried dweller onto a room. One per home scene, main thread.

#include <cstdint>
#include <memory>

#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"

namespace Vorn {

class RoomData;
class UnitData;
class UnitView;

class UnitViewManager : public InitializableDisposableObject {
public:
    /// Null when the dweller has no view.
    UnitView* GetUnit(std::int64_t id) const;
    bool IsUnitExisting(std::int64_t id) const;

    /// Places every dweller that is not outside again, as after a load; called once a new layout is committed.
    void InitUnitPosition();
    /// Takes the dweller out of the outside queue without closing the gap; called when it is given a room.
    void RemoveOutUnitListByEnterRoom(std::int64_t id);
    /// The drop of a carried dweller over a room.
    void MoveManToNewRoom(std::int64_t id, const std::shared_ptr<RoomData>& room);
    /// Stops touches from finding the dweller, as when it is banished.
    void SetGhostState(UnitView& view);
    void DestroyUnit(UnitView& view);
    /// Makes the newborn's view where its mother stands, once the birth has added the child to the roster.
    void UnitGiveBirth(UnitView& mother, const std::shared_ptr<UnitData>& child);

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;
};

}  // namespace Vorn
