/*
 * Keeps two maps in step as entities enter and leave a group: key to entity for Find, and entity
 * to key for undoing an entry. A replace arrives as a leave and then an entry, which files the
 * entity under its new key; a change through Edit is not announced and leaves the old key in
 * place.
 */
#pragma once
/// Finds the one entity of a group by a key taken from its components. Two members with one key are an error.

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/ecs/context.h"

namespace Vorn::Engine::Ecs {

class DuplicateKeyError : public EcsError {
public:
    using EcsError::EcsError;
};

template <typename Traits, typename Key>
class PrimaryIndex : public EntityIndexBase, private GroupObserver<Traits> {
public:
    using KeyOf = std::function<Key(const Entity<Traits>&)>;

    PrimaryIndex(std::string name, Group<Traits>& group, KeyOf keyOf)
        : name_(std::move(name)), group_(group), keyOf_(std::move(keyOf)) {
        // Existing members are indexed before registering, so a duplicate that throws here leaves
        // no observer behind in the group.
        for (Entity<Traits>* entity : group.Entities()) OnEntered(group, *entity);
        group.AddObserver(*this);
    }
    ~PrimaryIndex() override { group_.RemoveObserver(*this); }

    /// Null when no member has the key.
    Entity<Traits>* Find(const Key& key) const {
        auto found = byKey_.find(key);
        return found == byKey_.end() ? nullptr : found->second;
    }

private:
    void OnEntered(Group<Traits>&, Entity<Traits>& entity) override {
        Key key = keyOf_(entity);
        // Checked before either map changes, so a throw leaves both as they were.
        if (byKey_.contains(key)) {
            throw DuplicateKeyError(std::string(Traits::Name) + " index " + name_ + " already holds the key " +
                                    KeyText(key));
        }
        byKey_.emplace(key, &entity);
        keys_.emplace(&entity, std::move(key));
    }

    void OnLeft(Group<Traits>&, Entity<Traits>& entity) override {
        auto found = keys_.find(&entity);
        // An entity whose entry threw has no record, and the key stays with its holder.
        if (found == keys_.end()) return;
        // Uses the recorded key, because the component may already be changed or gone.
        byKey_.erase(found->second);
        keys_.erase(found);
    }

    static std::string KeyText(const Key& key) {
        if constexpr (std::is_arithmetic_v<Key>) {
            return std::to_string(key);
        } else {
            return std::string(key);
        }
    }

    std::string name_;
    Group<Traits>& group_;
    KeyOf keyOf_;
    std::unordered_map<Key, Entity<Traits>*> byKey_;
    std::unordered_map<const Entity<Traits>*, Key> keys_;
};

}  // namespace Vorn::Engine::Ecs
