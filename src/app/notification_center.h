#pragma once
/// Toasts: a short white message or red alert that pops up under the bar at the top of the screen, rises to its
/// place and is gone. There is no queue: toasts asked for close together rise over each other, each for its own
/// time.
///
///     notifications.MessageKey("not_enough_resource");
///     notifications.Alert("server_error");

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Label;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class ColorSettings;
class ILocalization;

/// One toast.
class NotificationMessage : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    void Message(std::string text, float delay);
    void Alert(std::string text, float delay);
    void SetVars(std::string text, float delay);
    void Reset() { StopAllRoutines(); }
    /// Pops the toast up and lets it rise; `endAction` runs with it once it has finished.
    void Show(std::function<void(NotificationMessage&)> endAction);

    const std::string& Text() const { return _message; }
    float Delay() const { return _delay; }

private:
    Engine::Routine Rise(std::function<void(NotificationMessage&)> endAction);
    glm::vec4 Colour(bool alert) const;

    Engine::Ref<Engine::Label> _text;
    Engine::InjectOptional<ColorSettings> _colorSettings;
    // The theme's colours, where no colour settings are bound.
    glm::vec4 _white{1.0f};
    glm::vec4 _red{1.0f, 0.0f, 0.0f, 1.0f};
    float _delay = 0;
    std::string _message;
};

class NotificationCenter : public Engine::Component {
public:
    static constexpr float DEFAULT_DELAY = 2.0f;

    void Bind(Engine::Fields& fields) override;
    /// Where toasts come from; `container`, when given, hands them their services.
    void Configure(Engine::TemplateLibrary& templates, Engine::Container* container);

    /// The key's text, or the key itself where no language has it, in white.
    void MessageKey(std::string_view key, float delay = DEFAULT_DELAY);
    void MessageText(std::string text, float delay = DEFAULT_DELAY) { Message(std::move(text), delay); }
    void Message(std::string text, float delay);
    /// The key's text in red.
    void Alert(std::string_view key, float delay = DEFAULT_DELAY);

private:
    NotificationMessage* CreateNotification();
    void Show(NotificationMessage& toast);
    static void MessageCompleted(NotificationMessage& toast);

    std::string messageTemplate;
    Engine::Ref<Engine::GameObject> notificationBar;
    Engine::InjectOptional<ILocalization> _localization;
    Engine::TemplateLibrary* _templates = nullptr;
    Engine::Container* _container = nullptr;
};

}  // namespace Vorn
