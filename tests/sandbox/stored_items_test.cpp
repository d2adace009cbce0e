// The cap on what an account holds: at it, the game state and the inventory's answer still fit one frame, and no
// call the sandbox answers takes an item past it or loses one, a quest's reward neither.

#include "sandbox/stored_items.h"

#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "equipment/rules/equipment_rules.h"
#include "protocol/messages/banish_unit.h"
#include "protocol/messages/claim_chapter_quest_reward.h"
#include "protocol/messages/equipment_craft_claim.h"
#include "protocol/messages/equipment_craft_directly.h"
#include "protocol/messages/get_equipment_card_config.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/get_inventory_data.h"
#include "protocol/messages/unit_equip.h"
#include "protocol/messages/unit_unequip.h"
#include "records/equipment_card_config.h"
#include "records/equipment_card_config_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_craft_progress_data.h"
#include "records/equipment_entry.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/quest_data.h"
#include "records/reward_data.h"
#include "records/room_data.h"
#include "records/server_config.h"
#include "records/server_equipment_config.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"
#include "sandbox/handlers.h"
#include "sandbox/store.h"
#include "support/base/test_data.h"

namespace Vorn::Sandbox {
namespace {

std::string ContentFolder() { return (Testing::DataPath("..") / "content" / "sandbox").lexically_normal().string(); }

// The session number is the largest there is, so the size found holds as an upper bound for other
// sessions.
std::size_t AnswerSize(const Wire::Record& answer) {
    return PackMessage(std::nullopt, std::numeric_limits<std::int64_t>::max(), &answer).size();
}

/// An account "u1" filled to the cap with the largest item the sandbox makes, and every handler.
class FullInventory : public ::testing::Test {
protected:
    // The order matters: the account must be stored before Load can read it, and largest must be
    // set before Largest or SlotType is used. The altered account is written back at the end,
    // because the handlers work on the stored one.
    FullInventory() {
        store.SaveGameData("u1", content.newAccount);
        largest = LargestCardLevel();
        auto account = Load();
        auto& items = account->mutable_storedItems();
        items.clear();
        // The ids run from FarId to FarId + MaxStoredItems - 1, so the next free one is FarId +
        // MaxStoredItems, which the swap test expects.
        for (std::size_t i = 0; i < MaxStoredItems; ++i) items.push_back(Largest(FarId + static_cast<std::int64_t>(i)));
        const auto& unit = account->unitData().front();
        auto slot = std::make_shared<UnitEquipmentSlot>();
        slot->set_type(SlotType());
        slot->set_equipment(Largest(0)->item()->equipmentItem());
        // The dweller keeps this one slot only, so front() finds it in the tests. The unit is
        // reached through the account's own pointer, so the change is part of what gets saved.
        unit->set_slots({slot});
        unitId = unit->id();
        context.SaveGameData(*account);
    }

    /// The card level whose crafted item packs largest, its whole craft cost taken for the refund it carries.
    std::shared_ptr<EquipmentCardConfigEntry> LargestCardLevel() {
        std::shared_ptr<EquipmentCardConfigEntry> best;
        std::size_t bestSize = 0;
        // Walks the card list page by page, moving on by as many cards as came back. With 25 cards
        // in pages of 10 it asks at 0, 10 and 20 and stops at 25. An empty page ends the loop too,
        // or an offset that no longer grows would repeat forever.
        for (std::int64_t offset = 0;;) {
            GetEquipmentCardConfig::request page;
            page.set_offset(offset);
            const auto cards = Call<GetEquipmentCardConfig>(page);
            for (const auto& card : cards->list()) {
                for (const auto& level : card->levelData()) {
                    GetInventoryData::response one;
                    // Each candidate is packed alone in the same kind of answer, so a difference
                    // in size comes from the item.
                    one.set_data({EquipmentRules::NewEquipmentStoredItem(level->equipmentId(), level->level(),
                                                                         level.get(), level->craftCost())});
                    // The comma joins both assignments under the one condition. Of several equally
                    // large items the first stays, as only a strictly larger one replaces it.
                    if (const auto size = AnswerSize(one); size > bestSize) bestSize = size, best = level;
                }
            }
            offset += static_cast<std::int64_t>(cards->list().size());
            if (cards->list().empty() || offset >= cards->total()) break;
        }
        return best;
    }
    /// The slot that the largest item is worn in.
    std::int64_t SlotType() const {
        // The card level names its equipment only by id; the slot type comes from the
        // configuration's definition of that equipment. An id with no definition gives 0.
        for (const auto& definition : content.serverConfig->equipmentConfig()->equipments()) {
            if (definition->equipmentId() == largest->equipmentId()) return definition->equipmentType();
        }
        return 0;
    }
    // Builds a new item on each call, so setting the id on one does not renumber the others.
    std::shared_ptr<StoredItemData> Largest(std::int64_t id) const {
        auto item = EquipmentRules::NewEquipmentStoredItem(largest->equipmentId(), largest->level(), largest.get(),
                                                           largest->craftCost());
        item->set_id(id);
        return item;
    }

    // The message must have a handler, as the pointer found is used at once, and that handler must
    // answer with the message's own response type.
    template <typename Message>
    std::shared_ptr<typename Message::response> Call(const typename Message::request& request = {}) {
        return std::static_pointer_cast<typename Message::response>((*handlers.Find(Message::Tag))(context, request));
    }
    // Reads the account from the store again, so a test compares what was kept and not the record
    // it holds in its hand.
    std::shared_ptr<GameData> Load() { return context.LoadGameData("u1"); }
    // Changes only the record passed in; the caller saves it. The craft has a level and no times,
    // and a claim accepts it right away.
    void Finished(GameData& account, std::int64_t equipmentId) {
        auto craft = std::make_shared<EquipmentCraftProgressData>();
        craft->set_equipmentId(equipmentId);
        craft->set_craftLevel(1);
        account.mutable_equipmentCraftData().push_back(craft);
    }

    /// Ids as large as an old account's may grow.
    static constexpr std::int64_t FarId = std::int64_t{1} << 40;

    // The context is built from the store and the content and the constructor body calls the
    // handlers, so these members keep this order.
    Store store{":memory:"};
    const Content content = Content::Load(ContentFolder());
    const Handlers handlers = Handlers::All();
    CallContext context{store, content, "u1", 777, false};
    std::shared_ptr<EquipmentCardConfigEntry> largest;
    std::int64_t unitId = 0;
};

TEST_F(FullInventory, TheGameStateAndTheInventoryStillFitOneFrameWithRoomToSpare) {
    ASSERT_TRUE(largest);
    // The dweller takes its item off again and again, as many times as a frame has room for such items.
    GetInventoryData::response one;
    one.set_data({Largest(FarId)});
    UnitUnequip::request unequip;
    unequip.set_unitId(unitId);
    unequip.set_equipType(SlotType());
    // If each round let one item past the cap, this many rounds would add a whole frame of items.
    // With items of 500 bytes and a frame of 64,000 that would be 128 rounds.
    for (std::size_t i = 0; i < MaxFrame / AnswerSize(one); ++i) {
        Call<UnitUnequip>(unequip);
        auto account = Load();
        // Puts an item back on the dweller, so that the next round has something to take off even
        // if this one emptied the slot.
        account->unitData().front()->slots().front()->set_equipment(Largest(0)->item()->equipmentItem());
        context.SaveGameData(*account);
    }
    // The rest of a grown castle needs the other half of the frame.
    const std::size_t margin = MaxFrame / 2;
    EXPECT_LE(AnswerSize(*Call<GetGameData>()), MaxFrame - margin);
    const auto inventory = Call<GetInventoryData>();
    // The exact count shows that none of the rounds added an item or dropped one.
    EXPECT_EQ(inventory->data().size(), MaxStoredItems);
    EXPECT_LE(AnswerSize(*inventory), MaxFrame - margin);
}

TEST_F(FullInventory, NothingMoreComesInAndNothingIsLost) {
    // The encoded bytes cover the whole account, so a change in any field would show, not only one
    // in the items.
    const auto before = Load()->EncodeToBytes();
    UnitUnequip::request unequip;
    unequip.set_unitId(unitId);
    unequip.set_equipType(SlotType());
    Call<UnitUnequip>(unequip);
    EXPECT_EQ(Load()->EncodeToBytes(), before) << "the item stays on the dweller";

    BanishUnit::request banish;
    // Banishing would have to move the worn item into the full inventory, so the whole call is
    // refused.
    banish.set_unitId(unitId);
    EXPECT_NE(Call<BanishUnit>(banish)->result(), 0);
    EXPECT_EQ(Load()->EncodeToBytes(), before) << "the dweller stays with what it wears";

    auto account = Load();
    // The craft is written straight into the account, past the check that starting one makes. With
    // it the account holds MaxStoredItems + 1.
    Finished(*account, largest->equipmentId());
    context.SaveGameData(*account);
    const auto withCraft = account->EncodeToBytes();
    EquipmentCraftClaim::request claim;
    claim.set_equipmentId(largest->equipmentId());
    EXPECT_NE(Call<EquipmentCraftClaim>(claim)->result(), 0);
    EXPECT_EQ(Load()->EncodeToBytes(), withCraft) << "the finished craft waits for room";
    // Even zero new items do not fit, since the items and the craft together already exceed the
    // cap.
    EXPECT_FALSE(HasRoomForItems(*Load(), 0)) << "an account past the cap takes nothing in";
}

TEST_F(FullInventory, ACraftStartsOnlyWithRoomForWhatItMakes) {
    // The workshop, the card and the diamonds meet the craft's other needs, so the full inventory
    // is the only thing left to refuse it. The same request succeeding at the end confirms that.
    auto account = Load();
    auto workshop = std::make_shared<RoomData>();
    workshop->set_id(900);
    workshop->set_type(static_cast<std::int64_t>(RoomType::EquipmentWorkshop));
    workshop->set_level(1);
    account->mutable_roomData().push_back(workshop);
    auto card = std::make_shared<EquipmentCardData>();
    card->set_equipmentId(largest->equipmentId());
    card->set_level(largest->level());
    account->mutable_equipmentCardData().push_back(card);
    auto diamonds = std::make_shared<GameResource>();
    diamonds->set_type(static_cast<std::int64_t>(ResourceType::Diamond));
    diamonds->set_amount(100000);
    account->mutable_resource().push_back(diamonds);
    context.SaveGameData(*account);

    EquipmentCraftDirectly::request craft;
    craft.set_equipmentId(largest->equipmentId());
    craft.set_gameTime(context.now);
    const auto before = Load()->EncodeToBytes();
    EXPECT_NE(Call<EquipmentCraftDirectly>(craft)->result(), 0);
    EXPECT_EQ(Load()->EncodeToBytes(), before) << "nothing is charged";

    account = Load();
    // With MaxStoredItems - 1 items held, the one craft brings the account exactly to the cap,
    // which is still allowed.
    account->mutable_storedItems().pop_back();
    context.SaveGameData(*account);
    EXPECT_EQ(Call<EquipmentCraftDirectly>(craft)->result(), 0) << "one free place is room for one craft";
}

TEST_F(FullInventory, ASwapAndAClaimWhoseCraftHeldTheRoomGoThrough) {
    // A swap: the item put on leaves as the one taken off comes in.
    UnitEquip::request equip;
    equip.set_unitId(unitId);
    equip.set_equipType(SlotType());
    equip.set_inventoryItemId(FarId);
    // The inventory is full, yet the swap goes through, because the count is the same before and
    // after it.
    Call<UnitEquip>(equip);
    auto account = Load();
    EXPECT_EQ(account->storedItems().size(), MaxStoredItems);
    // With a cap of 3 the ids F, F+1, F+2 become F+1, F+2, F+3: the first leaves, and the item
    // taken off joins at the end under the next number.
    EXPECT_EQ(account->storedItems().back()->id(), FarId + static_cast<std::int64_t>(MaxStoredItems))
        << "numbered while the item put on was still held";
    EXPECT_NE(account->storedItems().front()->id(), FarId) << "the item put on left the inventory";

    // A craft under way counts as held, so its claim always finds the room it kept.
    account->mutable_storedItems().pop_back();
    EXPECT_TRUE(HasRoomForItems(*account, 1));
    Finished(*account, largest->equipmentId());
    // MaxStoredItems - 1 items, the craft and one more make MaxStoredItems + 1, so the place that
    // was free above is now taken.
    EXPECT_FALSE(HasRoomForItems(*account, 1));
    context.SaveGameData(*account);
    EquipmentCraftClaim::request claim;
    claim.set_equipmentId(largest->equipmentId());
    // The claim turns the craft into an item, so the number held stays at the cap and needs no
    // further room.
    EXPECT_EQ(Call<EquipmentCraftClaim>(claim)->result(), 0);
    account = Load();
    EXPECT_EQ(account->storedItems().size(), MaxStoredItems);
    EXPECT_TRUE(account->equipmentCraftData().empty());
}

TEST_F(FullInventory, AQuestsEquipmentWaitsForRoomAndThenJoinsTheInventory) {
    auto account = Load();
    auto sword = std::make_shared<EquipmentEntry>();
    sword->set_equipmentId(largest->equipmentId());
    auto reward = std::make_shared<RewardData>();
    reward->set_rewardType(static_cast<std::int64_t>(RewardType::Equipment));
    reward->set_equipmentReward(sword);
    // The quest is complete at 1 of 1 and not yet claimed, so only the missing room can stand in
    // the way of its reward.
    auto record = std::make_shared<QuestData>();
    record->set_questId(3);
    record->set_progress(1);
    record->set_limit(1);
    record->set_completed(true);
    record->set_rewards({reward});
    account->set_chapterQuestData({record});
    context.SaveGameData(*account);
    const auto before = Load()->EncodeToBytes();
    ClaimChapterQuestReward::request claim;
    claim.set_questId(3);
    EXPECT_NE(Call<ClaimChapterQuestReward>(claim)->result(), 0);
    // Neither the claimed mark nor the reward may be stored on a refusal, or the item would be
    // lost to the player.
    EXPECT_EQ(Load()->EncodeToBytes(), before) << "the quest stays to be claimed, and nothing is paid";

    account = Load();
    // Frees exactly one place, the last, which the reward's item then takes.
    account->mutable_storedItems().pop_back();
    context.SaveGameData(*account);
    EXPECT_EQ(Call<ClaimChapterQuestReward>(claim)->result(), 0);
    account = Load();
    EXPECT_TRUE(account->chapterQuestData().front()->claimed());
    ASSERT_EQ(account->storedItems().size(), MaxStoredItems);
    const auto& item = account->storedItems().back();
    EXPECT_EQ(item->item()->equipmentItem()->equipmentId(), largest->equipmentId());
    EXPECT_GT(item->id(), FarId) << "numbered as the inventory numbers what it takes in";
    // The inventory is full again by now, so a 0 here also shows that a claimed quest is not
    // refused for want of room.
    EXPECT_EQ(Call<ClaimChapterQuestReward>(claim)->result(), 0) << "a second claim is confirmed";
    EXPECT_EQ(Load()->storedItems().size(), MaxStoredItems) << "and pays nothing again";
}

}  // namespace
}  // namespace Vorn::Sandbox
