/*
 * Checks a drawn screen for layout and text faults by measuring its live object tree, and gives
 * each fault back as a sentence. The audit first flattens the active objects into a list in tree
 * order, then tests labels and buttons one by one, and last compares buttons with each other and
 * labels with the pictures after them. Boxes are in the canvas's world coordinates with y growing
 * upwards, so they compare directly across parents of different scale. A second group of functions
 * reads the language tables to find words or whole texts that belong to one language only, which
 * shows up labels left untranslated.
 */
#include "screen_audit.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_map>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "app/localization.h"
#include "app/shared_widgets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

// Glyph outlines and rounding to whole pixels may reach a pixel past a box that the text fills exactly.
constexpr float Slack = 1.5f;

std::string Describe(const ScreenBox& box) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", box.min.x, box.min.y, box.max.x, box.max.y);
}

// Parents come before their children and siblings keep their order, and AuditCover relies on this
// to tell what is drawn later. An inactive object ends the descent, so nothing below it is
// audited.
void Collect(const Engine::GameObject& object, std::vector<const Engine::GameObject*>& out) {
    if (!object.ActiveInHierarchy()) return;
    out.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out);
}

// An object counts as within itself.
bool IsWithin(const Engine::GameObject* inner, const Engine::GameObject* outer) {
    for (const Engine::GameObject* at = inner; at; at = at->Parent()) {
        if (at == outer) return true;
    }
    return false;
}

// A scrolled list shows only what its mask lets through: rows beyond it are out of sight, not out of place.
const Engine::GameObject* MaskAbove(const Engine::GameObject& object) {
    // The climb starts at the parent and may pass the audited root, so a list that holds the whole
    // audited part still counts. Only the nearest mask is returned.
    for (const Engine::GameObject* at = object.Parent(); at; at = at->Parent()) {
        if (at->GetComponent<Engine::RectMask>()) return at;
    }
    return nullptr;
}

// What a label is drawn on: the nearest picture or coloured panel above it, up to the screen's root.
const Engine::GameObject* BackdropOf(const Engine::GameObject& object, const Engine::GameObject& root) {
    // The root itself is not a backdrop: a label with nothing else behind it gets null here, and
    // AuditLabel then measures it against the whole area.
    for (const Engine::GameObject* at = object.Parent(); at && at != &root; at = at->Parent()) {
        if (auto* image = at->GetComponent<Engine::UiImage>(); image && image->Colour().a > 0.01f) return at;
    }
    return nullptr;
}

// One transparent group anywhere above hides the object, so the climb goes on to the top of the
// tree instead of stopping at the audited root.
bool Faded(const Engine::GameObject& object) {
    for (const Engine::GameObject* at = &object; at; at = at->Parent()) {
        if (auto* group = at->GetComponent<Engine::CanvasGroup>(); group && group->Alpha() <= 0.01f) return true;
    }
    return false;
}

void AuditLabel(const Engine::GameObject& object, const Engine::Label& label, const Engine::GameObject& root,
                const ScreenBox& area, const ScreenTexts& texts, std::vector<std::string>& faults) {
    const std::string text = label.VisibleText();
    if (text.empty() || label.Colour().a <= 0.01f || Faded(object)) return;
    // A text that is also a key passes when its translation reads the same as the key, since the
    // two cannot be told apart on screen.
    if (texts.localization.Has(text) && texts.localization.Get(text) != text) {
        faults.push_back(fmt::format("{} shows the raw text key \"{}\"", object.Path(), text));
    }
    // Plain labels show what others wrote (names, a store's titles), which comes in the language it was written in.
    if (!label.IsPlain() && texts.englishOnly.contains(text)) {
        faults.push_back(fmt::format("{} shows \"{}\" in English", object.Path(), text));
    }
    // Below this a player has to lean in, in any language.
    constexpr float SmallestReadable = 14.0f;
    if (label.ShownSize() < SmallestReadable - 0.01f) {
        faults.push_back(fmt::format("{}: \"{}\" is drawn at {:.1f} units, under {:.0f}", object.Path(), text,
                                     label.ShownSize(), SmallestReadable));
    }
    const ScreenBox own = BoxOf(object);
    const ScreenBox shown = TextBoxOf(object);
    // A line is taller than its letters: a label may be as low as its font's size, not as high as its line.
    const float unitsHigh = object.GetComponent<Engine::RectTransform>()->Size().y;
    // Converts font units to the pixels of the boxes. A rectangle 40 units high that covers 60
    // pixels gives 1.5, so a 20-unit font gets a line slack of 20 * 0.25 * 1.5 = 7.5 pixels. A
    // rectangle without height falls back to 1 to avoid dividing by zero.
    const float pixelsPerUnit = unitsHigh > 0 ? own.Size().y / unitsHigh : 1.0f;
    const float lineSlack = std::max(Slack, label.ShownSize() * 0.25f * pixelsPerUnit);
    // Width gets only the small slack, because the spare room in a line lies above and below the
    // letters, not beside them.
    if (shown.Size().x > own.Size().x + Slack || shown.Size().y > own.Size().y + lineSlack) {
        faults.push_back(fmt::format("{}: \"{}\" takes {:.0f}x{:.0f} in a rectangle of {:.0f}x{:.0f}", object.Path(),
                                     text, shown.Size().x, shown.Size().y, own.Size().x, own.Size().y));
    }
    // A row that the list has scrolled away lies outside its mask on purpose; one that shows must fit it.
    if (const Engine::GameObject* mask = MaskAbove(object); mask && !BoxOf(*mask).Contains(own, Slack)) return;
    const Engine::GameObject* backdrop = BackdropOf(object, root);
    const ScreenBox bounds = backdrop ? BoxOf(*backdrop) : area;
    // Both tests are needed: a backdrop may itself reach past the area, and text inside it would
    // then still be cut off.
    if (!bounds.Contains(shown, lineSlack) || !area.Contains(shown, lineSlack)) {
        faults.push_back(fmt::format("{}: \"{}\" at {} runs outside {} {}", object.Path(), text, Describe(shown),
                                     backdrop ? backdrop->Path() : "its dialog", Describe(bounds)));
    }
}

// Boxes that don't meet overlap in a box of negative size. Without the sign test, two negative
// sides would multiply to a positive area.
float Area(const ScreenBox& box) {
    const glm::vec2 size = box.Size();
    return size.x > 0 && size.y > 0 ? size.x * size.y : 0.0f;
}

// A picture drawn after a label (later in the tree and not part of it) that hides much of its text.
void AuditCover(const std::vector<const Engine::GameObject*>& objects, std::vector<std::string>& faults) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Engine::GameObject& object = *objects[i];
        auto* label = object.GetComponent<Engine::Label>();
        if (!label || label->VisibleText().empty() || label->Colour().a <= 0.01f || Faded(object)) continue;
        const ScreenBox text = TextBoxOf(object);
        // A row that its list has scrolled out of sight is hidden by the mask, not by what is drawn over it.
        if (const Engine::GameObject* mask = MaskAbove(object); mask && !BoxOf(*mask).Contains(text, Slack)) continue;
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
            const Engine::GameObject& other = *objects[j];
            auto* image = other.GetComponent<Engine::UiImage>();
            // A picture less than half opaque lets the text show through, and one below the label
            // in the tree belongs to it.
            if (!image || image->Colour().a < 0.5f || IsWithin(&other, &object) || Faded(other)) continue;
            if (const Engine::GameObject* mask = MaskAbove(other); mask && !BoxOf(*mask).Contains(BoxOf(other), Slack))
                continue;
            // Text of 100x20 has an area of 2000, so a picture is reported once it hides more than
            // 600 of it. Text without area is not reported, as 0 is not more than 0.
            if (Area(text.Overlap(BoxOf(other))) > 0.3f * Area(text)) {
                faults.push_back(
                    fmt::format("{}: \"{}\" is covered by {}", object.Path(), label->VisibleText(), other.Path()));
                // One cover is enough to report a label; further pictures over it would only
                // repeat the fault.
                break;
            }
        }
    }
}

// The object is borrowed from the tree, which must outlive the audit.
struct PlacedButton {
    const Engine::GameObject* object;
    ScreenBox box;
};

void AuditButtons(const std::vector<PlacedButton>& buttons, std::vector<std::string>& faults) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const auto& a = buttons[i];
            const auto& b = buttons[j];
            // A button inside another, such as a close button on a tappable panel, overlaps it by
            // design.
            if (IsWithin(a.object, b.object) || IsWithin(b.object, a.object)) continue;
            const ScreenBox both = a.box.Overlap(b.box);
            // The overlap must exceed the slack in both directions, so buttons that share an edge
            // or touch at a corner pass.
            if (both.Size().x > Slack && both.Size().y > Slack) {
                faults.push_back(fmt::format("the buttons {} and {} overlap at {}", a.object->Path(), b.object->Path(),
                                             Describe(both)));
            }
        }
    }
}

}  // namespace

// The slack widens this box on all four sides, so the inner box may stick out by that much.
bool ScreenBox::Contains(const ScreenBox& inner, float slack) const {
    return inner.min.x >= min.x - slack && inner.min.y >= min.y - slack && inner.max.x <= max.x + slack &&
           inner.max.y <= max.y + slack;
}

// Boxes that don't meet give an inverted box: 0 to 10 and 20 to 30 along x give a min of 20 and a
// max of 10. Callers must check the sign of the size before using it.
ScreenBox ScreenBox::Overlap(const ScreenBox& other) const {
    return {glm::max(min, other.min), glm::min(max, other.max)};
}

// An object without a rectangle becomes a box of no size at its position.
ScreenBox BoxOf(const Engine::GameObject& object) {
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect) {
        const glm::vec2 at(object.Transform().Position());
        return {at, at};
    }
    const auto [low, high] = rect->WorldCorners();
    // A mirrored object has its corners swapped; sorting them keeps min below max, which the other
    // box functions count on.
    return {glm::min(glm::vec2(low), glm::vec2(high)), glm::max(glm::vec2(low), glm::vec2(high))};
}

// Works out where the text lies inside its label's rectangle, which may be larger or smaller than
// the text. The object must have both a label and a rectangle.
ScreenBox TextBoxOf(const Engine::GameObject& labelObject) {
    const ScreenBox own = BoxOf(labelObject);
    const auto& label = *labelObject.GetComponent<Engine::Label>();
    const glm::vec2 units = labelObject.GetComponent<Engine::RectTransform>()->Size();
    // A rectangle 200 units wide that covers 300 pixels scales by 1.5, so text of 100 units takes
    // 150 pixels and, centred, starts 75 pixels from the left edge.
    const glm::vec2 scale(units.x > 0 ? own.Size().x / units.x : 1.0f, units.y > 0 ? own.Size().y / units.y : 1.0f);
    const glm::vec2 size = label.TextSize() * scale;
    float x = own.min.x;
    if (label.Alignment() == Engine::TextAlignment::Centre) x += (own.Size().x - size.x) * 0.5f;
    if (label.Alignment() == Engine::TextAlignment::Right) x = own.max.x - size.x;
    // Text taller than its rectangle makes this offset negative and sticks out evenly above and
    // below.
    float y = own.min.y + (own.Size().y - size.y) * 0.5f;
    if (label.VerticalAlign() == Engine::VerticalAlignment::Top) y = own.max.y - size.y;
    if (label.VerticalAlign() == Engine::VerticalAlignment::Bottom) y = own.min.y;
    return {{x, y}, {x + size.x, y + size.y}};
}

std::vector<std::string> AuditScreen(const Engine::GameObject& root, const ScreenBox& area, const ScreenTexts& texts) {
    std::vector<const Engine::GameObject*> objects;
    Collect(root, objects);
    std::vector<std::string> faults;
    std::vector<PlacedButton> buttons;
    for (const Engine::GameObject* object : objects) {
        if (auto* label = object->GetComponent<Engine::Label>()) AuditLabel(*object, *label, root, area, texts, faults);
        auto* button = object->GetComponent<Engine::Button>();
        // Disabled and faded buttons are left out of the sound checks and the overlap test alike.
        if (!button || !button->Enabled() || Faded(*object)) continue;
        buttons.push_back({object, BoxOf(*object)});
        const bool ownSound = !button->ClickSoundClip().empty();
        const bool addedSound = object->GetComponent<ClickSound>() != nullptr;
        if (!ownSound && !addedSound) faults.push_back(fmt::format("the button {} is silent", object->Path()));
        if (ownSound && addedSound) faults.push_back(fmt::format("the button {} clicks twice", object->Path()));
    }
    AuditButtons(buttons, faults);
    AuditCover(objects, faults);
    return faults;
}

namespace {

LangDictionary TextTable(const std::string& code) {
    std::ifstream file(ContentPath("text") / (code + ".json"));
    return LocalizationData::ParseTable(std::string(std::istreambuf_iterator<char>(file), {}));
}

// A text's words, split at spaces and without the punctuation around them; placeholders, tags and figures are no
// language's own.
std::set<std::string> WordsOf(const std::string& text) {
    std::set<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) {
        // Bytes from 0x80 up are parts of UTF-8 letters and stay, or accented and Chinese words
        // would lose their ends. The byte is unsigned because isalpha is undefined for negative
        // values.
        const auto edge = [](unsigned char c) { return c < 0x80 && !std::isalpha(c); };
        while (!word.empty() && edge(static_cast<unsigned char>(word.front()))) word.erase(word.begin());
        while (!word.empty() && edge(static_cast<unsigned char>(word.back()))) word.pop_back();
        // "100" is trimmed away to nothing, while "<b>Gold</b>" is trimmed to "b>Gold</b" and
        // dropped for the brackets left inside.
        if (word.empty() || word.find_first_of("{}<>=") != std::string::npos) continue;
        words.insert(word);
    }
    return words;
}

}  // namespace

// Words are compared exactly, case included, so one that both languages use, such as "OK", drops
// out, while "Gold" and "gold" are different words.
std::set<std::string> WordsOnlyIn(const std::string& lang, const std::string& other) {
    std::set<std::string> words;
    for (const auto& [key, text] : TextTable(lang)) words.merge(WordsOf(text));
    for (const auto& [key, text] : TextTable(other)) {
        for (const std::string& word : WordsOf(text)) words.erase(word);
    }
    return words;
}

// Meant for the set that WordsOnlyIn gives: labels are split by the same WordsOf, so the words on
// both sides are trimmed alike. Plain labels are skipped.
std::vector<std::string> LabelsShowingWords(const Engine::GameObject& root, const std::set<std::string>& words) {
    std::vector<const Engine::GameObject*> objects;
    Collect(root, objects);
    std::vector<std::string> faults;
    for (const Engine::GameObject* object : objects) {
        auto* label = object->GetComponent<Engine::Label>();
        if (!label || label->IsPlain() || Faded(*object)) continue;
        for (const std::string& word : WordsOf(label->VisibleText())) {
            if (!words.contains(word)) continue;
            faults.push_back(fmt::format("{} still shows \"{}\" of the old language in \"{}\"", object->Path(), word,
                                         label->VisibleText()));
            // One word is enough to report the label.
            break;
        }
    }
    return faults;
}

std::set<std::string> EnglishOnlyTexts(const std::string& lang) {
    // The general path would end empty for English too, as every text put in would be taken out
    // again; returning here spares reading the table twice.
    if (lang == "en_us") return {};
    std::set<std::string> texts;
    for (const auto& [key, text] : TextTable("en_us")) texts.insert(text);
    // Whole texts are compared, so one that the other language shares with English is no fault,
    // even under a different key.
    for (const auto& [key, text] : TextTable(lang)) texts.erase(text);
    return texts;
}

void LookAtScreen(AppDriver& app, const ILocalization& texts, const std::string& shot, const Engine::GameObject& root,
                  const ScreenBox& area) {
    app.SaveShot(shot);
    for (const std::string& fault : AuditScreen(root, area, {texts, EnglishOnlyTexts(texts.Lang())})) {
        // The failure is not fatal, so every fault of the screen is reported and the test goes on
        // to its next picture.
        ADD_FAILURE() << shot << ": " << fault;
    }
}

}  // namespace Vorn::Testing
