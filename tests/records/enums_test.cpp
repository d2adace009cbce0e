/*
 * Checks how enumerations turn into text and numbers. The member list of an enumeration is read
 * from its own source text, and printing looks a value up there, falling back to the digits when
 * no member has it. The numeric values matter as much as the names, because records store plain
 * integers that are cast to these types without a check. The tests therefore fix spelling, order,
 * gaps and bit combinations alike.
 */
#include "records/enums.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace Vorn {
namespace {

// The printed name is the identifier itself, letter for letter, so renaming a member also changes
// the text.
TEST(Enums, NamesAreTheMembersAsSpelled) {
    EXPECT_EQ(ToString(UnitAnimationNames::attack_t0), "attack_t0");
    EXPECT_EQ(ToString(UnitType::female), "female");
    EXPECT_EQ(ToString(SystemTipsType::havebady), "havebady");
    EXPECT_EQ(ToString(RoomType::LivingRoom), "LivingRoom");
    EXPECT_EQ(ToString(RpcResponse::InventoryItemInValid), "InventoryItemInValid");
    EXPECT_EQ(ToString(IAPResult::IAPRejected), "IAPRejected");
    EXPECT_EQ(ToString(ResourceType::Diamond), "Diamond");
    EXPECT_EQ(ToString(QuestType::Equip_Make), "Equip_Make");
    EXPECT_EQ(ToString(RoomOperation::CanleOperation), "CanleOperation");
}

TEST(Enums, TheFirstAndLastMembersOfALongListKeepTheirNames) {
    // A list that is cut short or read one place off loses its ends first, which is why the
    // outermost members are tried.
    const std::pair<std::string, std::string> cases[] = {
        {ToString(RoomType::None), "None"},
        {ToString(RoomType::RuneWorkshop), "RuneWorkshop"},
        {ToString(RestrictionType::UnitStat), "UnitStat"},
        {ToString(RestrictionType::ActiveSeasonEvent), "ActiveSeasonEvent"},
        {ToString(BulletType::Reserved27), "Reserved27"},
        {ToString(UnitAnimationNames::lv_up_completed), "lv_up_completed"},
        {ToString(WeaponRole::RangeRole), "RangeRole"},
    };
    for (const auto& [printed, name] : cases) EXPECT_EQ(printed, name);
}

TEST(Enums, AMemberListIsReadWhateverItsSpacing) {
    // The template argument is the number of members in the text. The reading happens at compile
    // time, so a mistake in it stops the build at the static_asserts instead of failing a test
    // run.
    constexpr auto members = EnumText::ReadMembers<3>("A = 1,B=-2 ,  Long_name =  30");
    static_assert(members[0].value == 1 && members[0].name == "A");
    static_assert(members[1].value == -2 && members[1].name == "B");
    static_assert(members[2].value == 30 && members[2].name == "Long_name");
    EXPECT_EQ(EnumText::NameOrNumber(members, -2), "B");
    // The sign is part of the value: -2 is B, while 2 belongs to no member and comes back as
    // digits.
    EXPECT_EQ(EnumText::NameOrNumber(members, 2), "2");
}

TEST(Enums, AValueThatNamesNoMemberStaysAsItIsAndPrintsItsNumber) {
    std::int64_t onTheWire = 5;
    // The cast does not validate. 5 lies in a gap of RoomType, and the value stays 5 without
    // turning into a neighbouring member.
    auto room = static_cast<RoomType>(onTheWire);
    EXPECT_NE(room, RoomType::Common);
    EXPECT_NE(room, RoomType::Stair);
    EXPECT_EQ(static_cast<std::int64_t>(room), 5);
    EXPECT_EQ(ToString(room), "5");
    EXPECT_EQ(ToString(static_cast<ResourceType>(9)), "9");
    EXPECT_EQ(ToString(static_cast<TutorialActionType>(2)), "2");
    EXPECT_EQ(ToString(static_cast<UnitStat>(-1)), "-1");
}

TEST(Enums, NamedMembersAreEveryMemberOrThoseAskedForUnderTheirOwnNames) {
    using Named = std::vector<std::pair<std::string_view, RewardType>>;
    // Called without an argument, it lists every member in declared order.
    EXPECT_EQ(NamedMembers<RewardType>(), (Named{{"None", RewardType::None},
                                                 {"Resource", RewardType::Resource},
                                                 {"Equipment", RewardType::Equipment},
                                                 {"Rune", RewardType::Rune},
                                                 {"Chest", RewardType::Chest},
                                                 {"Card", RewardType::Card},
                                                 {"Trophy", RewardType::Trophy}}));
    // The names come in the order of the list, whatever the order asked in; a value that names no member is left out.
    EXPECT_EQ(NamedMembers({RewardType::Trophy, RewardType::Rune, static_cast<RewardType>(40)}),
              (Named{{"Rune", RewardType::Rune}, {"Trophy", RewardType::Trophy}}));
    // The argument only selects the enumeration; its value plays no part in the list that comes
    // back.
    EXPECT_EQ(MembersOf(UnitStat{}).front().name, "UnknownUnitStat");
}

// Records carry these numbers, so closing a gap would give data already stored another meaning.
TEST(Enums, GapsInANumberingArePartOfIt) {
    EXPECT_EQ(static_cast<int>(RoomType::ThroneRoom), 11);
    EXPECT_EQ(static_cast<int>(RoomType::LivingRoom), 60);
    EXPECT_EQ(static_cast<int>(UnitStat::PhysicalDamage), 30);
    EXPECT_EQ(static_cast<int>(UnitAnimationNames::lv_up_completed), 110);
    EXPECT_EQ(static_cast<int>(TutorialActionType::CameraTweenTo), 50);
    EXPECT_EQ(static_cast<int>(QuestType::DailySignIn), 50);
    EXPECT_EQ(static_cast<int>(RestrictionType::ActiveSeasonEvent), 33);
}

TEST(Enums, MoveDirectionsCombineAsBits) {
    MoveDirection cell = MoveDirection::Left | MoveDirection::Back;
    // The two directions are separate bits, 32 + 1 = 33.
    EXPECT_EQ(static_cast<int>(cell), 33);
    EXPECT_TRUE(HasLinks(cell, MoveDirection::Back));
    EXPECT_FALSE(HasLinks(cell, MoveDirection::Front));
    // All the bits asked for must be present: Left is there but Right is not, so the answer is
    // false.
    EXPECT_FALSE(HasLinks(cell, MoveDirection::Left | MoveDirection::Right));
    // A combination is not a member of its own, so it prints as a number.
    EXPECT_EQ(ToString(cell), "33");
}

}  // namespace
}  // namespace Vorn
