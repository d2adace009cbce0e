#pragma once
/// Puts a localized text on the label of its object and keeps it in the chosen language. A template names the key
/// (`key="ok"`); code binds another key, arguments, a duration or a raw text through `Text()`.

#include <memory>
#include <string>

#include "app/localized_text.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Label;
class Tween;
class Tweener;
}  // namespace Vorn::Engine

namespace Vorn {

class ColorSettings;
class ILocalization;

class LocalizedLabel : public Engine::Component {
public:
    LocalizedLabel();
    ~LocalizedLabel() override;

    void Bind(Engine::Fields& fields) override;

    /// The binding of key or raw text; it shows at once once the label has had its first frame.
    LocalizedText& Text() { return *_text; }
    void SetTextByKey(std::string key) { _text->SetTextByKey(std::move(key)); }
    void SetText(std::string text) { _text->SetText(std::move(text)); }
    /// A name or anything else a player typed: shown as it stands, tags and all.
    void SetPlainText(std::string text) { _text->SetPlainText(std::move(text)); }
    /// Shows the bound key again, as after a language change; later screens call it once their data is in.
    void TrySetTextValue() { _text->TrySetTextValue(); }
    /// Fades the label's colour to `colour` on the caller's tweener; the tween ends with the label.
    Engine::Tween& TweenColor(Engine::Tweener& tweener, glm::vec4 colour, float duration);

protected:
    void OnCreate() override;
    void OnStart() override;
    // Its memory lasts to the end of the frame, the localization's maybe not.
    void OnDestroy() override;

private:
    class LabelView;

    Engine::InjectOptional<ILocalization> _localization;
    Engine::InjectOptional<ColorSettings> _colorSettings;
    std::string _key;
    std::unique_ptr<LabelView> _label;
    std::unique_ptr<LocalizedText> _text;
};

}  // namespace Vorn
