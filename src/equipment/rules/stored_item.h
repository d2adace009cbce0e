#pragma once
/// The typed wrapper of one inventory record: a chest, an equipment item or a rune. Wrappers refer to their record
/// and never own what it holds; two wrappers may share one record.

#include <memory>
#include <string>

#include "records/enums.h"
#include "records/server_equipment_config.h"

namespace Vorn {

class ChestEntry;
class EquipmentEntry;
class RuneEntry;
class StoredItemData;

class StoredItem {
public:
    virtual ~StoredItem() = default;

    /// Whether the player has not yet opened the item; a chest always counts as new.
    virtual bool IsNewItem() const = 0;
    virtual std::string GetIconName() const = 0;
    virtual std::string GetName() const = 0;
    virtual ItemType GetItemType() const = 0;
    virtual void Init(const StoredItemData& record) = 0;
    /// Takes over another wrapper's entry and sets this record's count; does nothing for another kind or none.
    virtual void Init(const StoredItem* other, std::int64_t count) = 0;

    /// An empty wrapper of the kind; none, with an error logged, for any other type.
    static std::unique_ptr<StoredItem> Create(ItemType type);
    /// The wrapper of a record, by its item's type; none for an unknown type or a record without an item.
    static std::unique_ptr<StoredItem> Load(const std::shared_ptr<StoredItemData>& record);
    /// A wrapper of the same kind over the same record, given the count.
    static std::unique_ptr<StoredItem> Load(const StoredItem& other, std::int64_t count);

    std::shared_ptr<StoredItemData> ItemData;
};

class StoredChest final : public StoredItem {
public:
    bool IsNewItem() const override { return true; }
    std::string GetIconName() const override { return {}; }
    std::string GetName() const override { return {}; }
    ItemType GetItemType() const override { return ItemType::ChestItem; }
    void Init(const StoredItemData& record) override;
    void Init(const StoredItem* other, std::int64_t count) override;

    std::shared_ptr<ChestEntry> Entry;
};

class StoredEquipment final : public StoredItem {
public:
    bool IsNewItem() const override;
    std::string GetIconName() const override;
    std::string GetName() const override;
    ItemType GetItemType() const override { return ItemType::EquipmentItem; }
    void Init(const StoredItemData& record) override;
    void Init(const StoredItem* other, std::int64_t count) override;

    std::shared_ptr<EquipmentEntry> Entry;
    /// The definition of the entry's equipment; null when the rules define none.
    std::shared_ptr<ServerEquipmentConfig::Equipment> EquipmentData;
};

class StoredRune final : public StoredItem {
public:
    bool IsNewItem() const override;
    std::string GetIconName() const override { return {}; }
    std::string GetName() const override { return {}; }
    ItemType GetItemType() const override { return ItemType::RuneItem; }
    void Init(const StoredItemData& record) override;
    void Init(const StoredItem* other, std::int64_t count) override;

    std::shared_ptr<RuneEntry> Entry;
};

}  // namespace Vorn
