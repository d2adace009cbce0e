#pragma once
/// The interface of one world: its canvases, their fonts and sprites, and where fingers go.
///
/// Each frame, after input has gathered its touches, `HandleInput` places what changed and hands every touch to the
/// graphic it hits, bubbling up to the nearest handler; `AppendQuads` hands the renderer what the canvases show, in
/// order. Screen canvases take taps; a world canvas draws in the world's cameras and takes taps through `worldCamera`.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/quad.h"

namespace Vorn::Engine {

class Canvas;
struct CanvasEntry;
class Fonts;
class GameObject;
class Graphic;
class Input;
class InputField;
class SpriteLibrary;
class World;
struct PointerEvent;

/// What is under a point, topmost first.
struct Hit {
    Graphic* graphic;
    GameObject* object;
};

class Interface {
public:
    /// Pixels a finger may move after pressing before the press becomes a drag.
    static constexpr float DragThreshold = 10.0f;

    Interface(World& world, Input& input, Fonts& text, SpriteLibrary& sprites);
    ~Interface();
    Interface(const Interface&) = delete;

    /// The interface of a world; throws when it has none.
    static Interface& Of(const World& world);
    /// The interface of a world, or null, as teardown needs: the interface may go before the world's objects.
    static Interface* Find(const World& world);

    Fonts& Text() const { return _text; }
    /// The fonts a label names ("Quicksand-Bold", or what the theme's `<font>` gives); the standard ones for a name
    /// that was never added, as for none.
    Fonts& Text(std::string_view font) const;
    /// Names a set of fonts for labels, as a language with a script of its own needs.
    void AddFonts(std::string name, Fonts& fonts) { _namedFonts[std::move(name)] = &fonts; }
    SpriteLibrary& Sprites() const { return _sprites; }
    Engine::Input& Input() const { return _input; }
    glm::ivec2 Surface() const { return _surface; }
    void SetSurface(glm::ivec2 surface) { _surface = surface; }

    /// Places every canvas that changed. Answers how many did work.
    int Refresh();
    /// Hands this frame's touches and typed text to the interface.
    void HandleInput();
    /// Quads for what the screen canvases show, on the interface layer, in drawing order.
    void AppendQuads(std::vector<Quad>& quads);
    /// Quads for what the world canvases show, on their objects' layers, for the world's cameras.
    void AppendWorldQuads(std::vector<Quad>& quads);
    /// The camera through which fingers reach world canvases; null leaves them out of hit tests.
    void SetWorldCamera(const Camera* camera) { _worldCamera = camera; }

    /// The graphics that take taps under a point of the surface, topmost first.
    std::vector<Hit> HitsAt(glm::vec2 point);
    /// The handler a tap at the point would reach, and the object it sits on; null when the tap lands on nothing or
    /// on a graphic with no handler above it.
    GameObject* TapTargetAt(glm::vec2 point);

    /// Heard with the sound's name whenever a control that has a click sound is used.
    void SetClickSound(std::function<void(const std::string&)> play) { _clickSound = std::move(play); }
    void PlayClickSound(const std::string& sound) const;

    /// The field that typed text goes to; null for none.
    void Focus(InputField* field);
    InputField* Focused() const { return _focused.Get(); }
    /// Told whenever a field gains or loses focus, so the platform can show its keyboard.
    void SetTextInputHook(std::function<void(bool)> hook) { _textInputHook = std::move(hook); }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    struct Press;
    void Begin(const struct Touch& touch);
    /// The wheel goes to the nearest scroll handler under the pointer.
    void Scroll(glm::vec2 point, float steps);
    void Move(const struct Touch& touch);
    void End(const struct Touch& touch, bool cancelled);
    /// The active canvases by sorting order, in a buffer kept between calls; valid until the next call.
    const std::vector<Canvas*>& SortedCanvases();
    /// A screen canvas's drawable with the order it is drawn at among all screen canvases.
    struct ScreenEntry {
        Canvas* canvas;
        const CanvasEntry* entry;
        int order;
    };
    /// Every drawable of the screen canvases in drawing order: by canvas, a lifted subtree at its own order.
    /// Kept from call to call, as the sorted canvases are: valid until the next call.
    const std::vector<ScreenEntry>& ScreenEntries();
    void Draw(const Canvas& canvas, int layer, std::vector<Quad>& quads);
    void Draw(const Canvas& canvas, const CanvasEntry& entry, int layer, int order, std::vector<Quad>& quads);
    /// Where the point's ray meets the graphic's plane, in the graphic's own space; nothing when it misses it.
    std::optional<glm::vec2> LocalPoint(const Canvas& canvas, const Graphic& graphic, glm::vec2 point) const;

    World& _world;
    Engine::Input& _input;
    Fonts& _text;
    std::map<std::string, Fonts*, std::less<>> _namedFonts;
    SpriteLibrary& _sprites;
    glm::ivec2 _surface{1280, 720};
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Canvas*> _sortedCanvases;
    std::vector<ScreenEntry> _screenEntries;
    std::map<int, Press> _presses;
    Ref<InputField> _focused;
    std::function<void(const std::string&)> _clickSound;
    std::function<void(bool)> _textInputHook;
    const Camera* _worldCamera = nullptr;
};

}  // namespace Vorn::Engine
