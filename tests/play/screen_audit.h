#pragma once
// What a machine can see wrong on a screen: a label that shows a raw text key or English in another language, text
// drawn under 14 units, text that runs out of its own rectangle or off what it is drawn on, text that a later picture
// covers, two buttons over each other, a button without a sound.

#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Vorn {
class ILocalization;
namespace Engine {
class GameObject;
}
}  // namespace Vorn

namespace Vorn::Testing {

class AppDriver;

/// A rectangle on the screen, in pixels from the lower left.
struct ScreenBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    bool Contains(const ScreenBox& inner, float slack) const;
    /// The overlap of the two, empty (a size not above 0) when they do not meet.
    ScreenBox Overlap(const ScreenBox& other) const;
};

/// Where the object's rectangle lies on the screen; its transform's position when it has none.
ScreenBox BoxOf(const Engine::GameObject& object);
/// Where the label's text lies on the screen as it was last laid out, by its alignment inside its rectangle.
ScreenBox TextBoxOf(const Engine::GameObject& labelObject);

/// What the screens are read against: the localization they show, and the English texts that the current language
/// does not also use, which no label of another language should show.
struct ScreenTexts {
    const ILocalization& localization;
    std::set<std::string> englishOnly;
};

/// The English texts that `lang`'s table does not use itself, read from the game's text tables: what no label of
/// that language should show.
std::set<std::string> EnglishOnlyTexts(const std::string& lang);

/// Checks the active part of the tree under `root`, whose text and buttons must stay inside `area`, and answers one
/// line per fault found. The screen must have been drawn since it last changed, so that every label is laid out.
std::vector<std::string> AuditScreen(const Engine::GameObject& root, const ScreenBox& area, const ScreenTexts& texts);

/// The words of `lang`'s texts that no text of `other` uses: after a switch from `lang` to `other`, a label showing
/// one of them still shows a piece of the old language. Words are split at spaces; placeholders and figures are left
/// out.
std::set<std::string> WordsOnlyIn(const std::string& lang, const std::string& other);

/// One line per active label under `root`, other than a plain one, that shows any of `words`.
std::vector<std::string> LabelsShowingWords(const Engine::GameObject& root, const std::set<std::string>& words);

/// Saves the screen's picture as `shot` and fails the running test once for each fault that the audit finds under
/// `root`, in the language that `texts` shows.
void LookAtScreen(AppDriver& app, const ILocalization& texts, const std::string& shot, const Engine::GameObject& root,
                  const ScreenBox& area);

}  // namespace Vorn::Testing
