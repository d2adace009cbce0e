/*
 * Connects a LocalizedText, which decides what to show, to the engine label on the same object
 * through a small adapter. The adapter exists from construction and gets its label in OnCreate;
 * OnStart then begins following the language and OnDestroy ends it.
 */
#include "app/localized_label.h"

#include "app/localization.h"
#include "engine/animation/tween.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"

namespace Vorn {

// The label is found when the component is created; until then, and on an object without one, text goes nowhere.
class LocalizedLabel::LabelView final : public ITextLabel {
public:
    void SetText(const std::string& text) override {
        if (label) label->SetText(text);
    }
    void SetPlainText(const std::string& text) override {
        if (label) label->SetPlainText(text);
    }
    void SetFont(const std::string& font) override {
        // An empty font name, as from a language without one, keeps the label's present font.
        if (label && !font.empty()) label->SetFont(font);
    }
    void SetColor(glm::vec4 color) override {
        if (label) label->SetColour(color);
    }
    glm::vec4 Color() const override { return label ? label->Colour() : glm::vec4(1.0f); }

    Engine::Ref<Engine::Label> label;
};

// LocalizedText keeps a reference to the adapter, so _label must stay declared before _text: it is
// built first and destroyed last.
LocalizedLabel::LocalizedLabel()
    : _label(std::make_unique<LabelView>()),
      _text(std::make_unique<LocalizedText>(*_label, _localization.Get(), _colorSettings.Get())) {}

LocalizedLabel::~LocalizedLabel() = default;

void LocalizedLabel::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.TextKey("key", _key);
}

void LocalizedLabel::OnCreate() {
    // The label must be found before the key is bound, as binding applies the text at once.
    _label->label = Engine::Ref<Engine::Label>(GetComponent<Engine::Label>());
    if (!_key.empty()) _text->SetTextByKey(_key);
}

void LocalizedLabel::OnStart() { _text->Start(); }

void LocalizedLabel::OnDestroy() { _text->Stop(); }

Engine::Tween& LocalizedLabel::TweenColor(Engine::Tweener& tweener, glm::vec4 colour, float duration) {
    return tweener.Add(_text->TweenColor(Engine::Ref<Engine::Referent>(*this), colour, duration));
}

}  // namespace Vorn
