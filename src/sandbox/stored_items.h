#pragma once
/// The sandbox's one way into an account's inventory. Neither the game state nor the inventory's answer is paged,
/// so the number of items an account may hold is capped: every item the sandbox hands out goes in through here.

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "records/game_data.h"
#include "records/stored_item_data.h"

namespace Vorn::Sandbox {

/// The most items an account holds, crafts under way counted as held. The largest item the sandbox makes packs
/// into about 65 bytes, so this many take some 26 KB of a frame's 64 KB: the inventory's answer fits with room to
/// spare, and the game state keeps more than half a frame for the castle's rooms and its dressed dwellers.
inline constexpr std::size_t MaxStoredItems = 400;

/// Whether `count` more items fit under MaxStoredItems beside what the account holds and crafts.
bool HasRoomForItems(const GameData& gameData, std::size_t count);

/// Numbers the items as the inventory numbers every item it takes in and adds them, all or none; `leaving` items
/// that the caller takes out of the inventory in the same change make room for them. When they do not fit, nothing
/// changes, the refusal is logged for `userId` and false comes back: the caller then leaves the whole account as
/// it was.
bool StoreItems(GameData& gameData, std::span<const std::shared_ptr<StoredItemData>> items, std::string_view userId,
                std::size_t leaving = 0);

}  // namespace Vorn::Sandbox
