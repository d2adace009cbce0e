#pragma once
/// The back key (Escape on a desktop): each press goes to the handlers in ascending priority until one takes it.
/// One handler per priority and per receiver; a receiver removes its handler by naming itself.

#include <functional>
#include <map>

#include "engine/inject/lifecycle.h"

namespace Vorn::Engine {
class Input;
}

namespace Vorn {

class DialogManager;

class BackKeyManager : public Engine::ITickable {
public:
    /// Answers true when it has taken the press.
    using OnBackPressed = std::function<bool()>;

    explicit BackKeyManager(Engine::Input& input) : _input(input) {}
    ~BackKeyManager() override { handlers.clear(); }

    /// Adds the receiver's handler unless the receiver has one already or the priority is taken.
    void AddBackHandler(const void* receiver, OnBackPressed handler, int priority);
    void RemoveBackHandler(const void* receiver);
    bool HasBackHandler(const void* receiver) const;

    /// Gives this frame's back press, if there was one, to the handlers.
    void Tick() override;
    /// Runs the handlers as a press does; answers whether one took it.
    bool Dispatch();

private:
    struct Handler {
        const void* receiver;
        OnBackPressed run;
    };
    Engine::Input& _input;
    std::map<int, Handler> handlers;
};

/// The last handler of the back key: it opens the quit confirmation, or closes it when it is up. Ordinary dialogs
/// are never closed by the back key.
class DefaultBackPressedHandler : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr int Priority = 2147483647;

    DefaultBackPressedHandler(BackKeyManager& backKeyManager, DialogManager& dialogManager)
        : backKeyManager(backKeyManager), _dialogManager(dialogManager) {}

    void Initialize() override;
    void Dispose() override;
    bool OnBackPressed();

private:
    BackKeyManager& backKeyManager;
    DialogManager& _dialogManager;
};

}  // namespace Vorn
