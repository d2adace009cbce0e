#pragma once
/// Handles that end something: a subscription, a service, a timer. Ending twice is harmless.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Vorn::Engine {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class CompositeDisposable;

/// A shared handle to something that can be ended. Copies end the same thing. Dropping the handle ends nothing:
/// keep it, or add it to a composite that ends it for you.
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::shared_ptr<IDisposable> target) : target(std::move(target)) {}

    /// Runs the action once, on the first Dispose of any copy.
    static Disposable Create(std::function<void()> action);

    void Dispose() const;
    bool IsEmpty() const { return target == nullptr; }

    /// Hands the handle to the composite, which ends it when it ends itself. Answers the handle for chaining.
    const Disposable& AddTo(CompositeDisposable& composite) const;

    friend bool operator==(const Disposable& a, const Disposable& b) { return a.target == b.target; }

private:
    std::shared_ptr<IDisposable> target;
};

/// A group of handles that ends together: a subscription ends with its composite, at the latest when the composite
/// itself is destroyed. A handle added after the composite has ended is ended at once.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override { Dispose(); }

    void Add(Disposable item);
    /// Takes the handle out and ends it. Answers whether it was held.
    bool Remove(const Disposable& item);
    /// Ends every handle held so far, in the order they were added, and stays open for new ones.
    void Clear();
    /// Ends every handle and every handle added later.
    void Dispose() override;

    bool IsDisposed() const;
    std::size_t Count() const;

private:
    std::vector<Disposable> TakeAll();

    mutable std::mutex mutex;
    std::vector<Disposable> items;
    bool disposed = false;
};

/// A slot for one handle that may be filled after it has been asked to end, as happens when a stream finishes
/// while it is still being subscribed: the late handle is then ended as soon as it arrives.
class SingleAssignmentDisposable final : public IDisposable {
public:
    void Set(Disposable item);
    void Dispose() override;
    bool IsDisposed() const;

private:
    mutable std::mutex mutex;
    Disposable item;
    bool disposed = false;
};

}  // namespace Vorn::Engine
