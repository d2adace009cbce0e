#pragma once
/// What an interface object shows. A graphic draws into its rectangle, in its canvas's order; one that takes taps
/// (`raycastTarget`) is what a finger hits.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/quad.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace Vorn::Engine {

class Interface;
struct Sprite;
class SpriteLibrary;

/// Where a graphic's quads go and what its parents make of them.
struct DrawContext {
    Interface& ui;
    std::vector<Quad>& quads;
    float alpha = 1.0f;
    glm::ivec4 clip{0, 0, 0, 0};
    int layer = 0;
    int sortingLayer = 0;
    /// A mask on a world canvas: a world rectangle, since its pixels depend on the camera.
    std::optional<WorldMask> mask;

    /// Gives a quad the masks of the graphic's parents.
    void Cut(Quad& quad) const {
        quad.clip = clip;
        quad.mask = mask;
    }
};

class Graphic : public Component {
public:
    void Bind(Fields& fields) override;

    const glm::vec4& Colour() const { return _colour; }
    void SetColour(const glm::vec4& colour) { _colour = colour; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform& Rect() const;
    virtual void Draw(DrawContext& context) = 0;
    /// The size the graphic would like, for layout groups and fitters; `width` is the width it will have.
    virtual glm::vec2 PreferredSize(float width) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// A quad covering `area` of the rectangle (in its own space), showing `region`.
    Quad MakeQuad(const DrawContext& context, const UiRect& area, const TextureRegion& region) const;

    glm::vec4 _colour{1.0f};
    bool _raycastTarget = true;

private:
    mutable Ref<RectTransform> _rect;
};

enum class ImageKind { Simple, Sliced, Filled };
/// Radial fills sweep clockwise from the top, as a cooldown clears.
enum class FillMethod { Horizontal, Vertical, Radial };

/// A sprite in the rectangle: stretched (simple), with corners that keep their size (sliced), or cut to an amount
/// (filled, as progress bars are). Without a sprite it is a plain rectangle of its colour.
class UiImage : public Graphic {
public:
    void Bind(Fields& fields) override;

    const std::string& SpriteName() const { return _sprite; }
    void SetSprite(std::string name) {
        _sprite = std::move(name);
        _lookFrom = nullptr;
    }
    ImageKind Kind() const { return _kind; }
    void SetKind(ImageKind kind) { _kind = kind; }
    float FillAmount() const { return _fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    /// Whether a simple image keeps the sprite's proportions inside its rectangle.
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    /// Sizes the rectangle to the sprite as the art gives it.
    void SetNativeSize();

    void Draw(DrawContext& context) override;
    glm::vec2 PreferredSize(float width) const override;

private:
    const Sprite* Look() const;
    void DrawSliced(DrawContext& context, const Sprite& sprite);
    void DrawFilled(DrawContext& context, const Sprite* sprite);
    void DrawRadial(DrawContext& context, const TextureRegion& region);
    /// The part of `area` (a piece of the rectangle) with the same part of the sprite's region.
    void DrawPiece(DrawContext& context, const UiRect& piece, const TextureRegion& region);

    std::string _sprite;
    ImageKind _kind = ImageKind::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    /// For a filled image, whether it fills from the far end (right or top).
    bool _fillFromEnd = false;
    bool _preserveAspect = false;
    bool _nativeSize = false;
    /// The sprite last found, for the name and the library's generation it was found for: a frame draws each image
    /// without a search by name.
    mutable const Sprite* _look = nullptr;
    mutable const SpriteLibrary* _lookFrom = nullptr;
    mutable std::uint64_t _lookGeneration = 0;
    mutable std::string _lookName;
};

}  // namespace Vorn::Engine
