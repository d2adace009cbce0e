#pragma once
/// Gathers the entities for which one of its triggers fired, each once, in the order they were first gathered. A
/// trigger is a group and whether entering it or leaving it counts; a replace on a member counts as both. A destroyed
/// entity is let go.

#include <algorithm>
#include <vector>

#include "engine/ecs/context.h"

namespace Vorn::Engine::Ecs {

enum class GroupEvent { Entered, Left, EnteredOrLeft };

struct Trigger {
    Matcher matcher;
    GroupEvent event = GroupEvent::Entered;
};

template <typename Traits>
class Collector : private GroupObserver<Traits>, private DestroyObserver<Traits> {
public:
    Collector(Context<Traits>& context, std::span<const Trigger> triggers) : context_(context) {
        for (const Trigger& trigger : triggers) {
            Group<Traits>& group = context.GetGroup(trigger.matcher);
            if (std::none_of(watched_.begin(), watched_.end(), [&](auto& w) { return w.group == &group; })) {
                group.AddObserver(*this);
            }
            watched_.push_back({&group, trigger.event});
        }
        context.AddDestroyObserver(*this);
    }

    ~Collector() override {
        for (auto& watched : watched_) watched.group->RemoveObserver(*this);
        context_.RemoveDestroyObserver(*this);
    }

    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    std::span<Entity<Traits>* const> Entities() const { return gathered_; }
    bool Empty() const { return gathered_.empty(); }
    void Clear() { gathered_.clear(); }

private:
    struct Watched {
        Group<Traits>* group;
        GroupEvent event;
    };

    void OnEntered(Group<Traits>& group, Entity<Traits>& entity) override {
        Gather(group, entity, GroupEvent::Entered);
    }
    void OnLeft(Group<Traits>& group, Entity<Traits>& entity) override { Gather(group, entity, GroupEvent::Left); }
    void OnDestroyed(Entity<Traits>& entity) override { std::erase(gathered_, &entity); }

    void Gather(Group<Traits>& group, Entity<Traits>& entity, GroupEvent happened) {
        for (auto& watched : watched_) {
            if (watched.group != &group) continue;
            if (watched.event != GroupEvent::EnteredOrLeft && watched.event != happened) continue;
            if (std::find(gathered_.begin(), gathered_.end(), &entity) == gathered_.end()) gathered_.push_back(&entity);
            return;
        }
    }

    Context<Traits>& context_;
    std::vector<Watched> watched_;
    std::vector<Entity<Traits>*> gathered_;
};

}  // namespace Vorn::Engine::Ecs
