#pragma once
/// One dweller; also a monster of a mission or raid, and every fighter of a battle. Besides its fields it keeps some
/// state of the client's own, which never travels and survives a re-decode.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/enums.h"
#include "records/generated/unit_data.h"

namespace Vorn {

class UnitData : public Generated::UnitData {
public:
    /// Both constructors, the empty one and the one from bytes, set the client's own state below.
    using Generated::UnitData::UnitData;

    Vorn::UnitType UnitType() const { return static_cast<Vorn::UnitType>(type()); }
    bool IsMale() const { return UnitType() == Vorn::UnitType::male; }
    bool IsFemale() const { return UnitType() == Vorn::UnitType::female; }
    /// Neither a child, a man nor a woman.
    bool IsMonster() const { return type() < 0 || type() > 2; }
    /// The star level; one star when the field is absent.
    std::int64_t Stars() const { return HasStars() ? stars() : 1; }

    // A field that a decode into this record did not bring keeps its old value, so these test presence first.

    /// The base stat being trained; UnknownUnitStat while the dweller is not training.
    UnitStat TrainingStat() const { return HasTrainingStat() ? static_cast<UnitStat>(trainingStat()) : UnitStat{}; }
    void SetTrainingStat(UnitStat stat) { set_trainingStat(static_cast<std::int64_t>(stat)); }
    bool IsInLove() const { return HasInLove() && inLove() != 0; }
    void SetIsInLove(bool inLove) { set_inLove(inLove ? 1 : 0); }
    /// Only a woman is pregnant.
    bool IsPregnant() const { return IsFemale() && HasPregnant() && pregnant() != 0; }
    void SetIsPregnant(bool pregnant) { set_pregnant(pregnant ? 1 : 0); }
    /// Whether a mother still will not fall in love at `time`.
    bool IsTiredOfLove(std::int64_t time) const {
        return IsFemale() && HasTiredOfLoveEndTime() && tiredOfLoveEndTime() > time;
    }
    /// A dweller is grown up unless it is marked a child.
    bool IsGrownUp() const { return !(HasIsChild() && isChild()); }
    void SetIsGrownUp(bool grownUp) { set_isChild(!grownUp); }
    bool IsBaseStat(UnitStat stat) const;

    /// The item worn in the first slot of `type`; null without one.
    std::shared_ptr<EquipmentEntry> GetEquipmentEntry(EquipmentType type) const;
    std::shared_ptr<EquipmentEntry> GetWeaponEquipmentEntry() const {
        return GetEquipmentEntry(EquipmentType::WeaponEquipment);
    }
    /// Puts the item of `slot` into the dweller's first slot of the same type; a dweller without such a slot is
    /// left as it is.
    void AddUnitEquipmentSlot(const UnitEquipmentSlot& slot);
    /// Empties the first slot that holds an item of the same equipment id as `item`.
    void RemoveUnitEquipmentSlot(const EquipmentEntry& item);

    /// The stats that count as base stats for this record: Strength, Agility, Intelligence, Spirit and Vitality.
    std::vector<UnitStat> BaseStatParameters{UnitStat::Strength, UnitStat::Agility, UnitStat::Intelligence,
                                             UnitStat::Spirit, UnitStat::Vitality};
    /// The dweller's slot in its work room; -1 after it leaves.
    std::int32_t workRoomSlot = 0;
    /// The training time is over and the result waits to be claimed.
    bool TrainingReady = false;
    /// The record is a mission's boss.
    bool IsMonsterBoss = false;
    /// The server answered that the child may grow up now.
    bool ReadyToGrowUp = false;
    /// The child that the server announced for a pregnant woman; it becomes the new dweller at birth.
    std::shared_ptr<UnitData> PregnantBaby;
    /// The text key of the speech bubble that the dweller shows next; empty for none.
    std::string selfTalkingKey;
};

}  // namespace Vorn
