/*
 * Routes a back press through a priority-ordered map of handlers until one accepts it, and
 * supplies the fallback that toggles the quit dialog. The fallback registers itself in Initialize
 * and must be disposed before it is destroyed, because its handler captures a raw pointer.
 */
#include "app/back_key_manager.h"

#include "app/confirm_dialog.h"
#include "app/dialog_manager.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace Vorn {

void BackKeyManager::AddBackHandler(const void* receiver, OnBackPressed handler, int priority) {
    if (HasBackHandler(receiver)) return;
    // try_emplace leaves an occupied priority untouched, so the first handler stays and the
    // newcomer is only logged.
    if (!handlers.try_emplace(priority, Handler{receiver, std::move(handler)}).second) {
        Engine::Log::Error("A back key handler already holds priority {}.", priority);
    }
}

void BackKeyManager::RemoveBackHandler(const void* receiver) {
    std::erase_if(handlers, [receiver](const auto& entry) { return entry.second.receiver == receiver; });
}

bool BackKeyManager::HasBackHandler(const void* receiver) const {
    return std::any_of(handlers.begin(), handlers.end(),
                       [receiver](const auto& entry) { return entry.second.receiver == receiver; });
}

void BackKeyManager::Tick() {
    if (_input.BackPressed()) Dispatch();
}

bool BackKeyManager::Dispatch() {
    // A handler may add or remove handlers while it runs.
    const auto snapshot = handlers;
    // A handler removed during this press still runs from the copy; one added waits for the next
    // press.
    for (const auto& [priority, handler] : snapshot) {
        if (handler.run()) return true;
    }
    return false;
}

void DefaultBackPressedHandler::Initialize() {
    backKeyManager.AddBackHandler(
        this, [this] { return OnBackPressed(); }, Priority);
}

void DefaultBackPressedHandler::Dispose() { backKeyManager.RemoveBackHandler(this); }

bool DefaultBackPressedHandler::OnBackPressed() {
    if (auto* quit = _dialogManager.GetDialog<QuitConfirmDialog>()) {
        // A dialog that reports neither state is left alone, yet the press still counts as taken.
        if (quit->IsHidden()) {
            quit->Show();
        } else if (quit->IsShown()) {
            quit->Hide();
        }
    }
    return true;
}

}  // namespace Vorn
