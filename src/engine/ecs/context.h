#pragma once
/// The entity layer: a context owns entities, each entity carries at most one component of each kind, and groups keep
/// the entities that a matcher accepts, in the order the entities were created.
///
/// A context is described by a traits type with `Name` (text) and `Kinds` (a KindList of the component types; a
/// kind's index is its place in that list). A component is a plain struct with a static `Name`; one without fields is
/// a flag, whose presence is all it says. Every accessor comes from the templates here: `Has<C>`, `Get<C>`, `Find<C>`,
/// `Add<C>`, `Replace<C>`, `Remove<C>`, and `Is<F>` / `Set<F>` for flags. A replace is announced to groups and
/// collectors even when the values are equal. Handlers see a removed component's kind already gone.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ecs/matcher.h"

namespace Vorn::Engine::Ecs {

template <typename... Kinds>
struct KindList {
    static constexpr std::size_t Count = sizeof...(Kinds);
    static_assert(Count <= MaxKinds);
    using Storage = std::tuple<std::optional<Kinds>...>;
    template <std::size_t I>
    using Type = std::tuple_element_t<I, std::tuple<Kinds...>>;

    template <typename C>
    static constexpr std::size_t IndexOf() {
        constexpr bool same[] = {std::is_same_v<C, Kinds>...};
        for (std::size_t i = 0; i < Count; ++i) {
            if (same[i]) return i;
        }
        return Count;
    }

    template <typename C>
    static constexpr bool Holds = IndexOf<C>() < Count;
};

template <typename C>
concept FlagKind = std::is_empty_v<C>;

/// Thrown for misuse of the layer: adding a kind that is present, reading or removing one that is absent.
class EcsError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <typename Traits>
class Context;
template <typename Traits>
class Group;

template <typename Traits>
class Entity {
public:
    using Kinds = typename Traits::Kinds;

    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    Context<Traits>& GetContext() const { return *context_; }
    /// Counts up from 0 over the context's life; a pooled entity gets a new number when it is reused.
    std::uint64_t CreationIndex() const { return creation_; }
    const KindMask& Mask() const { return mask_; }

    template <typename C>
    static constexpr std::size_t Index() {
        static_assert(Kinds::template Holds<C>, "the component kind is not declared in this context");
        return Kinds::template IndexOf<C>();
    }

    template <typename C>
    bool Has() const {
        return mask_.test(Index<C>());
    }

    template <typename C>
    const C* Find() const {
        auto& slot = std::get<Index<C>()>(storage_);
        return slot ? &*slot : nullptr;
    }

    /// For changing a component's contents in place, which announces nothing.
    template <typename C>
    C& Edit() {
        auto& slot = std::get<Index<C>()>(storage_);
        if (!slot) throw EcsError(std::string(Traits::Name) + " entity has no " + std::string(C::Name));
        return *slot;
    }

    template <typename C>
    const C& Get() const {
        if (const C* component = Find<C>()) return *component;
        throw EcsError(std::string(Traits::Name) + " entity has no " + std::string(C::Name));
    }

    template <typename C, typename... Args>
    void Add(Args&&... args) {
        if (Has<C>()) throw EcsError(std::string(Traits::Name) + " entity already has " + std::string(C::Name));
        std::get<Index<C>()>(storage_).emplace(C{std::forward<Args>(args)...});
        mask_.set(Index<C>());
        context_->Changed(*this, Index<C>(), Change::Added);
    }

    /// Adds the component when it is absent.
    template <typename C, typename... Args>
    void Replace(Args&&... args) {
        auto& slot = std::get<Index<C>()>(storage_);
        if (!slot) return Add<C>(std::forward<Args>(args)...);
        *slot = C{std::forward<Args>(args)...};
        context_->Changed(*this, Index<C>(), Change::Replaced);
    }

    template <typename C>
    void Remove() {
        if (!Has<C>()) throw EcsError(std::string(Traits::Name) + " entity has no " + std::string(C::Name));
        mask_.reset(Index<C>());
        context_->Changed(*this, Index<C>(), Change::Removed);
        std::get<Index<C>()>(storage_).reset();
    }

    template <typename C>
    void RemoveIfPresent() {
        if (Has<C>()) Remove<C>();
    }

    template <FlagKind F>
    bool Is() const {
        return Has<F>();
    }

    /// Setting a flag to the state it is in changes and announces nothing.
    template <FlagKind F>
    void Set(bool on) {
        if (on == Has<F>()) return;
        if (on) {
            Add<F>();
        } else {
            Remove<F>();
        }
    }

private:
    friend class Context<Traits>;
    friend class Group<Traits>;
    enum class Change { Added, Replaced, Removed };

    explicit Entity(Context<Traits>& context) : context_(&context) {}

    Context<Traits>* context_;
    std::uint64_t creation_ = 0;
    KindMask mask_;
    typename Kinds::Storage storage_;
    std::vector<bool> inGroup_;
};

/// Told when an entity enters or leaves a group. A replace of a kind the matcher names, on a member, is told as a
/// leave followed by an entry.
template <typename Traits>
class GroupObserver {
public:
    virtual ~GroupObserver() = default;
    virtual void OnEntered(Group<Traits>& group, Entity<Traits>& entity) = 0;
    virtual void OnLeft(Group<Traits>& group, Entity<Traits>& entity) = 0;
};

template <typename Traits>
class Group {
public:
    const Matcher& GetMatcher() const { return matcher_; }
    std::span<Entity<Traits>* const> Entities() const { return members_; }
    std::size_t Count() const { return members_.size(); }
    bool Contains(const Entity<Traits>& entity) const { return entity.inGroup_[id_]; }

    /// The one member, or null when the group is empty. More than one member is an error.
    Entity<Traits>* Single() const {
        if (members_.size() > 1) throw EcsError("a single-entity group of " + std::string(Traits::Name) + " has more");
        return members_.empty() ? nullptr : members_.front();
    }

    void AddObserver(GroupObserver<Traits>& observer) { observers_.push_back(&observer); }
    void RemoveObserver(GroupObserver<Traits>& observer) { std::erase(observers_, &observer); }

private:
    friend class Context<Traits>;

    Group(Matcher matcher, std::size_t id) : matcher_(matcher), id_(id) {}

    static bool Earlier(const Entity<Traits>* a, const Entity<Traits>* b) { return a->creation_ < b->creation_; }

    void Enter(Entity<Traits>& entity) {
        entity.inGroup_[id_] = true;
        members_.insert(std::lower_bound(members_.begin(), members_.end(), &entity, Earlier), &entity);
        for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnEntered(*this, entity);
    }

    void Leave(Entity<Traits>& entity) {
        entity.inGroup_[id_] = false;
        members_.erase(std::lower_bound(members_.begin(), members_.end(), &entity, Earlier));
        for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnLeft(*this, entity);
    }

    void Update(Entity<Traits>& entity) {
        for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnLeft(*this, entity);
        for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnEntered(*this, entity);
    }

    Matcher matcher_;
    std::size_t id_;
    std::vector<Entity<Traits>*> members_;
    std::vector<GroupObserver<Traits>*> observers_;
};

/// Told when an entity is destroyed, after its components are gone, so that it can be let go.
template <typename Traits>
class DestroyObserver {
public:
    virtual ~DestroyObserver() = default;
    virtual void OnDestroyed(Entity<Traits>& entity) = 0;
};

/// Named lookups over a context (see primary_index.h).
class EntityIndexBase {
public:
    virtual ~EntityIndexBase() = default;
};

/// The unique-kind Set of a context whose kind is already held.
class UniqueKindError : public EcsError {
public:
    UniqueKindError(const std::string& message, std::string hint) : EcsError(message), hint_(std::move(hint)) {}
    const std::string& Hint() const { return hint_; }

private:
    std::string hint_;
};

template <typename Traits>
class Context {
public:
    using EntityType = Entity<Traits>;
    using Kinds = typename Traits::Kinds;

    Context() : groupsByKind_(Kinds::Count) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    std::string_view Name() const { return Traits::Name; }

    EntityType& CreateEntity() {
        EntityType* entity;
        if (pool_.empty()) {
            owned_.push_back(std::unique_ptr<EntityType>(new EntityType(*this)));
            entity = owned_.back().get();
        } else {
            entity = pool_.back();
            pool_.pop_back();
        }
        entity->creation_ = nextCreation_++;
        entity->inGroup_.assign(groups_.size(), false);
        entities_.push_back(entity);
        return *entity;
    }

    /// Removes every component, lets go of the entity and keeps it for reuse.
    void Destroy(EntityType& entity) {
        RemoveAll(entity, std::make_index_sequence<Kinds::Count>());
        for (std::size_t i = 0; i < destroyObservers_.size(); ++i) destroyObservers_[i]->OnDestroyed(entity);
        entities_.erase(std::lower_bound(entities_.begin(), entities_.end(), &entity, Group<Traits>::Earlier));
        pool_.push_back(&entity);
    }

    /// Every living entity, in creation order.
    std::span<EntityType* const> Entities() const { return entities_; }

    /// The same matcher gives the same group.
    Group<Traits>& GetGroup(const Matcher& matcher) {
        for (auto& group : groups_) {
            if (group->matcher_ == matcher) return *group;
        }
        groups_.push_back(std::unique_ptr<Group<Traits>>(new Group<Traits>(matcher, groups_.size())));
        Group<Traits>& group = *groups_.back();
        for (EntityType* entity : entities_) entity->inGroup_.push_back(false);
        for (EntityType* entity : entities_) {
            if (matcher.Matches(entity->mask_)) group.Enter(*entity);
        }
        for (std::size_t kind = 0; kind < Kinds::Count; ++kind) {
            if (matcher.Involves(kind)) groupsByKind_[kind].push_back(&group);
        }
        return group;
    }

    void AddDestroyObserver(DestroyObserver<Traits>& observer) { destroyObservers_.push_back(&observer); }
    void RemoveDestroyObserver(DestroyObserver<Traits>& observer) { std::erase(destroyObservers_, &observer); }

    template <typename Index, typename... Args>
    Index& AddIndex(std::string name, Args&&... args) {
        for (auto& [existing, index] : indices_) {
            if (existing == name) throw EcsError(std::string(Traits::Name) + " already has the index " + name);
        }
        auto index = std::make_unique<Index>(std::forward<Args>(args)...);
        Index& result = *index;
        indices_.emplace_back(std::move(name), std::move(index));
        return result;
    }

    template <typename Index>
    Index& GetIndex(std::string_view name) const {
        for (auto& [existing, index] : indices_) {
            if (existing == name) return static_cast<Index&>(*index);
        }
        throw EcsError(std::string(Traits::Name) + " has no index " + std::string(name));
    }

    // Unique kinds: at most one entity of the context carries one, and it carries nothing else.

    template <typename C>
    EntityType* UniqueEntity() {
        return GetGroup(MatcherOf<C>()).Single();
    }

    template <typename C>
    bool HasUnique() {
        return UniqueEntity<C>() != nullptr;
    }

    template <typename C>
    const C& Unique() {
        EntityType* entity = UniqueEntity<C>();
        if (!entity) throw EcsError(std::string(Traits::Name) + " has no entity with " + std::string(C::Name));
        return entity->template Get<C>();
    }

    template <typename C, typename... Args>
    EntityType& SetUnique(Args&&... args) {
        if (HasUnique<C>()) {
            const std::string name(C::Name);
            std::string lowered = name;
            lowered[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[0])));
            throw UniqueKindError("Could not set " + name + "!\n" + std::string(Traits::Name) +
                                      " already has an entity with " + name + "Component!",
                                  "You should check if the context already has a " + lowered +
                                      "Entity before setting it or use context.Replace" + name + "().");
        }
        EntityType& entity = CreateEntity();
        entity.template Add<C>(std::forward<Args>(args)...);
        return entity;
    }

    template <typename C, typename... Args>
    EntityType& ReplaceUnique(Args&&... args) {
        EntityType* entity = UniqueEntity<C>();
        if (!entity) return SetUnique<C>(std::forward<Args>(args)...);
        entity->template Replace<C>(std::forward<Args>(args)...);
        return *entity;
    }

    /// Destroys the whole entity that held the kind.
    template <typename C>
    void RemoveUnique() {
        if (EntityType* entity = UniqueEntity<C>()) Destroy(*entity);
    }

    template <typename... C>
    static Matcher MatcherOf() {
        Matcher matcher;
        (matcher.all.set(EntityType::template Index<C>()), ...);
        return matcher;
    }

private:
    friend class Entity<Traits>;

    void Changed(EntityType& entity, std::size_t kind, typename EntityType::Change change) {
        auto& groups = groupsByKind_[kind];
        for (std::size_t i = 0; i < groups.size(); ++i) {
            Group<Traits>& group = *groups[i];
            const bool was = entity.inGroup_[group.id_];
            if (change == EntityType::Change::Replaced) {
                if (was) group.Update(entity);
                continue;
            }
            const bool is = group.matcher_.Matches(entity.mask_);
            if (was && !is) group.Leave(entity);
            if (!was && is) group.Enter(entity);
        }
    }

    template <std::size_t... I>
    void RemoveAll(EntityType& entity, std::index_sequence<I...>) {
        (entity.template RemoveIfPresent<typename Kinds::template Type<I>>(), ...);
    }

    std::vector<std::unique_ptr<EntityType>> owned_;
    std::vector<EntityType*> pool_;
    std::vector<EntityType*> entities_;
    std::uint64_t nextCreation_ = 0;
    std::vector<std::unique_ptr<Group<Traits>>> groups_;
    std::vector<std::vector<Group<Traits>*>> groupsByKind_;
    std::vector<DestroyObserver<Traits>*> destroyObservers_;
    std::vector<std::pair<std::string, std::unique_ptr<EntityIndexBase>>> indices_;
};

/// A context's kind names in index order, for printing: `ComponentNames()[Entity::Index<C>()]` is `C::Name`.
template <typename Traits>
struct ComponentsLookup {
    static constexpr std::size_t TotalComponents = Traits::Kinds::Count;

    static const std::vector<std::string>& ComponentNames() {
        static const std::vector<std::string> names = Collect(std::make_index_sequence<TotalComponents>());
        return names;
    }

private:
    template <std::size_t... I>
    static std::vector<std::string> Collect(std::index_sequence<I...>) {
        return {std::string(Traits::Kinds::template Type<I>::Name)...};
    }
};

/// Matchers over one context's kinds, named by their types: `AllOf<A, B>()`, `AnyOf<A, B>()`, and `NoneOf<C>(m)`
/// to keep the entities that carry C out of m.
template <typename Traits>
struct MatcherFor {
    template <typename... C>
    static Matcher AllOf() {
        return Context<Traits>::template MatcherOf<C...>();
    }

    template <typename... C>
    static Matcher AnyOf() {
        Matcher matcher;
        (matcher.any.set(Entity<Traits>::template Index<C>()), ...);
        return matcher;
    }

    template <typename... C>
    static Matcher NoneOf(Matcher matcher) {
        (matcher.none.set(Entity<Traits>::template Index<C>()), ...);
        return matcher;
    }
};

}  // namespace Vorn::Engine::Ecs
