#pragma once
/// The app's bus with its priority layer. Publishing and plain receiving go straight through the bus. A receiver
/// that needs an order among the receivers of one event type asks for a priority: each event then reaches those
/// receivers in ascending priority (equal priorities in the order they registered), one event after another, on
/// the scheduler the receiver named. Registration and removal are work posted to that scheduler, so a receiver hears
/// only events published after its registration has run there.
///
/// The app owns its publisher; everything the layer keeps ends with it, so a second app in the same process starts
/// from nothing.

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/reactive/message_broker.h"
#include "engine/reactive/scheduler.h"

namespace Vorn {

class Publisher {
public:
    Publisher() : core(std::make_shared<Core>()) {}
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    template <typename T>
    void Publish(const T& event) {
        core->bus.Publish(event);
    }
    template <typename T>
    Engine::Observable<T> Receive() {
        return core->bus.Receive<T>();
    }

    /// The bus underneath, for the services that take a plain broker.
    Engine::MessageBroker& Bus() { return core->bus; }

    template <typename T>
    Engine::Observable<T> ReceiveOn(int priority, Engine::IScheduler& scheduler);
    template <typename T>
    Engine::Observable<T> ReceiveOnMainThread(int priority = 0) {
        return ReceiveOn<T>(priority, Engine::MainThreadScheduler());
    }

private:
    template <typename T>
    struct Receivers {
        struct Receiver {
            int priority;
            Engine::Observer<T> observer;
            std::shared_ptr<bool> active;
        };
        std::vector<Receiver> list;  // sorted by priority; touched only on the receivers' scheduler
        bool subscribed = false;

        void Deliver(const T& event) {
            const auto snapshot = list;
            for (const auto& receiver : snapshot) {
                if (*receiver.active) receiver.observer.OnNext(event);
            }
        }
    };

    // Posted work holds the core weakly: what is still queued when the app ends finds nothing and does nothing.
    struct Core {
        Engine::MessageBroker bus;
        std::mutex mutex;
        std::unordered_map<Engine::TypeId, std::shared_ptr<void>> receivers;
        Engine::CompositeDisposable busSubscriptions;

        template <typename T>
        std::shared_ptr<Receivers<T>> ReceiversOf() {
            std::lock_guard lock(mutex);
            auto& slot = receivers[Engine::TypeIdOf<T>()];
            if (!slot) slot = std::make_shared<Receivers<T>>();
            return std::static_pointer_cast<Receivers<T>>(slot);
        }
    };

    std::shared_ptr<Core> core;
};

template <typename T>
Engine::Observable<T> Publisher::ReceiveOn(int priority, Engine::IScheduler& scheduler) {
    std::weak_ptr<Core> weakCore = core;
    return Engine::Observable<T>([weakCore, priority, &scheduler](const Engine::Observer<T>& observer) {
        auto active = std::make_shared<bool>(true);
        std::weak_ptr<Receivers<T>> weak;
        if (auto owner = weakCore.lock()) weak = owner->template ReceiversOf<T>();
        scheduler.Schedule([weakCore, weak, priority, observer, active, &scheduler] {
            auto owner = weakCore.lock();
            auto list = weak.lock();
            if (!owner || !list || !*active) return;
            auto& entries = list->list;
            const auto at = std::upper_bound(entries.begin(), entries.end(), priority,
                                             [](int p, const auto& receiver) { return p < receiver.priority; });
            entries.insert(at, {priority, observer, active});
            if (list->subscribed) return;
            list->subscribed = true;
            owner->busSubscriptions.Add(
                owner->bus.template Receive<T>().ObserveOn(scheduler).Subscribe([weak](const T& event) {
                    if (auto alive = weak.lock()) alive->Deliver(event);
                }));
        });
        return Engine::Disposable::Create([weak, active, &scheduler] {
            *active = false;
            scheduler.Schedule([weak, active] {
                auto list = weak.lock();
                if (!list) return;
                std::erase_if(list->list, [&active](const auto& receiver) { return receiver.active == active; });
            });
        });
    });
}

/// A notification that can be held back: calls made while it is locked become one call when the last lock goes.
class LockableVoidEvent {
public:
    using EventDelegate = std::function<void()>;

    /// Answers a number to remove the handler by.
    int Add(EventDelegate handler);
    void Remove(int handle);
    void Lock() { ++lockCount; }
    void Unlock();
    void Call();

private:
    void Invoke();

    int lockCount = 0;
    bool called = false;
    std::vector<std::pair<int, EventDelegate>> evnt;
    int nextHandle = 1;
};

}  // namespace Vorn
