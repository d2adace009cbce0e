#pragma once
/// Weak handles to objects that one owner holds and that may go away while others still point at them.
///
/// Everything that is not the owner of a scene object keeps a `Ref<T>`. A handle reads null once its object has been
/// destroyed, and using a null handle throws `NullRefError`, so a handler that outlives its target fails loudly
/// instead of touching freed memory. Handles belong to the main thread, like the objects they point at.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Vorn::Engine {

/// Thrown when a null or dangling `Ref` is used; it names the type the handle was for.
class NullRefError : public std::logic_error {
public:
    NullRefError(const std::type_info& type, bool empty);
};

/// Anything a `Ref` can point at. The object's liveness is shared with its handles; `MarkDestroyed` turns them null.
class Referent {
public:
    Referent() : _life(std::make_shared<Life>(Life{this})) {}
    Referent(const Referent&) = delete;
    Referent& operator=(const Referent&) = delete;
    virtual ~Referent() { _life->object = nullptr; }

    bool IsDestroyed() const { return _life->object == nullptr; }

protected:
    /// Every handle reads null from now on, though the memory stays until the owner frees it.
    void MarkDestroyed() { _life->object = nullptr; }

private:
    template <typename T>
    friend class Ref;
    struct Life {
        Referent* object;
    };
    std::shared_ptr<Life> _life;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            _life = static_cast<const Referent*>(object)->_life;
            _object = object;
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The object, or null once it has been destroyed.
    T* Get() const { return _life && _life->object ? _object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }

    /// Two handles are equal when they point at the same living object, or both read null.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() {
        _life.reset();
        _object = nullptr;
    }

private:
    T& Checked() const {
        if (T* object = Get()) return *object;
        throw NullRefError(typeid(T), !_life);
    }

    std::shared_ptr<Referent::Life> _life;
    T* _object = nullptr;
};

/// The typed object behind a handle, or null when it is gone or of another type.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace Vorn::Engine
