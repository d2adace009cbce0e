/*
 * Runs an action at most once behind a shared handle, and keeps handles in groups or single slots
 * that end them. Under the lock a method only decides or takes handles out; Dispose is called
 * after the lock is released, because the mutex is not recursive and an ended handle may call back
 * into its owner. The `disposed` flag, guarded by that same lock, settles whether an arriving
 * handle is stored or ended on the spot.
 */
#include "engine/reactive/disposable.h"

#include <algorithm>
#include <atomic>

namespace Vorn::Engine {
namespace {

class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : action(std::move(action)) {}

    void Dispose() override {
        // The exchange lets one caller through even when several threads dispose at once. The
        // others return immediately and do not wait for the action to finish.
        if (!done.exchange(true) && action) {
            // The action may drop the last reference to whatever holds this handle.
            auto running = std::move(action);
            running();
        }
    }

private:
    std::function<void()> action;
    std::atomic<bool> done = false;
};

}  // namespace

Disposable Disposable::Create(std::function<void()> action) {
    return Disposable(std::make_shared<ActionDisposable>(std::move(action)));
}

void Disposable::Dispose() const {
    if (target) target->Dispose();
}

const Disposable& Disposable::AddTo(CompositeDisposable& composite) const {
    composite.Add(*this);
    return *this;
}

void CompositeDisposable::Add(Disposable item) {
    if (item.IsEmpty()) return;
    {
        std::lock_guard lock(mutex);
        if (!disposed) {
            items.push_back(std::move(item));
            return;
        }
    }
    item.Dispose();
}

bool CompositeDisposable::Remove(const Disposable& item) {
    {
        std::lock_guard lock(mutex);
        auto found = std::find(items.begin(), items.end(), item);
        if (found == items.end()) return false;
        // Handles are equal when they share a target. Of a handle added twice, only the first
        // entry leaves the list.
        items.erase(found);
    }
    item.Dispose();
    return true;
}

std::vector<Disposable> CompositeDisposable::TakeAll() {
    std::lock_guard lock(mutex);
    return std::exchange(items, {});
}

void CompositeDisposable::Clear() {
    // Handles end outside the lock: ending one may add to or remove from this composite.
    for (auto& item : TakeAll()) item.Dispose();
}

void CompositeDisposable::Dispose() {
    {
        std::lock_guard lock(mutex);
        // The flag goes up before the items are taken: an Add that got the lock earlier is swept
        // up by Clear, and a later one ends its own item.
        disposed = true;
    }
    Clear();
}

bool CompositeDisposable::IsDisposed() const {
    std::lock_guard lock(mutex);
    return disposed;
}

std::size_t CompositeDisposable::Count() const {
    std::lock_guard lock(mutex);
    return items.size();
}

void SingleAssignmentDisposable::Set(Disposable next) {
    {
        std::lock_guard lock(mutex);
        if (!disposed) {
            item = std::move(next);
            return;
        }
    }
    next.Dispose();
}

void SingleAssignmentDisposable::Dispose() {
    Disposable ending;
    {
        std::lock_guard lock(mutex);
        if (disposed) return;
        disposed = true;
        ending = std::exchange(item, {});
    }
    ending.Dispose();
}

bool SingleAssignmentDisposable::IsDisposed() const {
    std::lock_guard lock(mutex);
    return disposed;
}

}  // namespace Vorn::Engine
