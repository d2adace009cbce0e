#pragma once
/// Systems and the features that nest them. A feature runs each pass over its members in the order they were added.

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/ecs/collector.h"

namespace Vorn::Engine::Ecs {

class System {
public:
    virtual ~System() = default;
    virtual void Initialize() {}
    virtual void Execute() {}
    virtual void Cleanup() {}
    virtual void TearDown() {}
};

class Feature : public System {
public:
    explicit Feature(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    template <typename S, typename... Args>
    S& Add(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& result = *system;
        members_.push_back(std::move(system));
        return result;
    }

    void Initialize() override {
        for (auto& member : members_) member->Initialize();
    }
    void Execute() override {
        for (auto& member : members_) member->Execute();
    }
    void Cleanup() override {
        for (auto& member : members_) member->Cleanup();
    }
    void TearDown() override {
        for (auto& member : members_) member->TearDown();
    }

private:
    std::string name_;
    std::vector<std::unique_ptr<System>> members_;
};

/// Handles, once per execute pass, the gathered entities that still pass the filter, then starts gathering afresh.
/// Nothing is called when none is left. What the pass itself gathers is handled in the next one.
template <typename Traits>
class ReactiveSystem : public System {
public:
    ReactiveSystem(Context<Traits>& context, std::initializer_list<Trigger> triggers)
        : collector_(context, std::span<const Trigger>(triggers.begin(), triggers.size())) {}

    void Execute() final {
        if (collector_.Empty()) return;
        handed_.clear();
        for (Entity<Traits>* entity : collector_.Entities()) {
            if (Filter(*entity)) handed_.push_back(entity);
        }
        collector_.Clear();
        if (!handed_.empty()) React(std::span<Entity<Traits>* const>(handed_));
    }

protected:
    virtual bool Filter(Entity<Traits>& entity) = 0;
    virtual void React(std::span<Entity<Traits>* const> entities) = 0;

private:
    Collector<Traits> collector_;
    std::vector<Entity<Traits>*> handed_;
};

}  // namespace Vorn::Engine::Ecs
