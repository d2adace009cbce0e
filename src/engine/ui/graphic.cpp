#include "engine/ui/graphic.h"

#include <algorithm>
#include <array>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/interface.h"
#include "engine/ui/sprite_library.h"

namespace Vorn::Engine {

void Graphic::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Colour("color", _colour);
    fields.Value("raycastTarget", _raycastTarget);
}

RectTransform& Graphic::Rect() const {
    // Kept, since drawing asks for it several times a graphic and a search goes through every component.
    if (RectTransform* rect = _rect.Get()) return *rect;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) rect = &Object().AddComponent<RectTransform>();
    _rect = rect;
    return *rect;
}

void Graphic::OnEnable() { Rect().MarkDirty(); }
void Graphic::OnDisable() {
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkDirty();
}

glm::vec2 Graphic::PreferredSize(float) const { return Rect().Size(); }

Quad Graphic::MakeQuad(const DrawContext& context, const UiRect& area, const TextureRegion& region) const {
    Quad quad;
    quad.world =
        Transform().LocalToWorld() * glm::mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, area.min.x, area.min.y, 0, 1);
    quad.size = area.size;
    quad.pivot = {0, 0};
    quad.region = region;
    quad.colour = _colour;
    quad.colour.a *= context.alpha;
    quad.layer = context.layer;
    quad.sortingLayer = context.sortingLayer;
    context.Cut(quad);
    return quad;
}

void UiImage::Bind(Fields& fields) {
    Graphic::Bind(fields);
    fields.Sprite("sprite", _sprite);
    fields.Choice("kind", _kind,
                  {{"Simple", ImageKind::Simple}, {"Sliced", ImageKind::Sliced}, {"Filled", ImageKind::Filled}});
    fields.Choice(
        "fillMethod", _fillMethod,
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial", FillMethod::Radial}});
    fields.Value("fillAmount", _fillAmount);
    fields.Value("fillFromEnd", _fillFromEnd);
    fields.Value("preserveAspect", _preserveAspect);
    fields.Value("nativeSize", _nativeSize);
}

void UiImage::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

const Sprite* UiImage::Look() const {
    if (_sprite.empty()) return nullptr;
    SpriteLibrary& sprites = Interface::Of(World()).Sprites();
    if (_lookFrom == &sprites && _lookGeneration == sprites.Generation() && _lookName == _sprite) return _look;
    _look = sprites.Find(_sprite);
    _lookFrom = &sprites;
    _lookGeneration = sprites.Generation();
    _lookName = _sprite;
    return _look;
}

void UiImage::SetNativeSize() {
    if (const Sprite* sprite = Look()) Rect().SetSize(sprite->size);
}

glm::vec2 UiImage::PreferredSize(float) const {
    const Sprite* sprite = Look();
    return sprite ? sprite->size : Rect().Size();
}

void UiImage::Draw(DrawContext& context) {
    const Sprite* sprite = Look();
    if (_nativeSize && sprite && Rect().Size() != sprite->size) {
        // Sizing waits for the sprite, which is only known once it is shown.
        Rect().SetSize(sprite->size);
    }
    const TextureRegion region = sprite ? sprite->region : Interface::Of(World()).Sprites().White();
    if (_kind == ImageKind::Sliced && sprite) return DrawSliced(context, *sprite);
    if (_kind == ImageKind::Filled) return DrawFilled(context, sprite);
    UiRect area = Rect().Rect();
    if (_preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0) {
        const float scale = std::min(area.size.x / sprite->size.x, area.size.y / sprite->size.y);
        const glm::vec2 shown = sprite->size * scale;
        area = {area.Centre() - shown * 0.5f, shown};
    }
    context.quads.push_back(MakeQuad(context, area, region));
}

void UiImage::DrawSliced(DrawContext& context, const Sprite& sprite) {
    const UiRect area = Rect().Rect();
    // Margins that do not fit shrink in proportion, as a button narrower than its two corners must.
    glm::vec4 border = sprite.border;
    const glm::vec2 need(border.x + border.z, border.y + border.w);
    const glm::vec2 fit(need.x > area.size.x && need.x > 0 ? area.size.x / need.x : 1.0f,
                        need.y > area.size.y && need.y > 0 ? area.size.y / need.y : 1.0f);
    const glm::vec4 shown(border.x * fit.x, border.y * fit.y, border.z * fit.x, border.w * fit.y);

    const std::array<float, 4> xs = {area.min.x, area.min.x + shown.x, area.Max().x - shown.z, area.Max().x};
    const std::array<float, 4> ys = {area.min.y, area.min.y + shown.y, area.Max().y - shown.w, area.Max().y};
    // Texture coordinates: v = 0 is the picture's top, so the bottom row of slices takes the largest v.
    const glm::vec2 uv0 = sprite.region.uvMin, uv1 = sprite.region.uvMax;
    const glm::vec2 perUnit = (uv1 - uv0) / sprite.size;
    const std::array<float, 4> us = {uv0.x, uv0.x + border.x * perUnit.x, uv1.x - border.z * perUnit.x, uv1.x};
    const std::array<float, 4> vs = {uv1.y, uv1.y - border.y * perUnit.y, uv0.y + border.w * perUnit.y, uv0.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const UiRect piece{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            if (piece.size.x <= 0 || piece.size.y <= 0) continue;
            TextureRegion region = sprite.region;
            region.uvMin = {us[column], vs[row + 1]};
            region.uvMax = {us[column + 1], vs[row]};
            context.quads.push_back(MakeQuad(context, piece, region));
        }
    }
}

void UiImage::DrawFilled(DrawContext& context, const Sprite* sprite) {
    if (_fillAmount <= 0.0f) return;
    UiRect area = Rect().Rect();
    TextureRegion region = sprite ? sprite->region : Interface::Of(World()).Sprites().White();
    if (_fillMethod == FillMethod::Radial) return DrawRadial(context, region);
    const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float full = area.size[axis];
    area.size[axis] = full * _fillAmount;
    if (_fillFromEnd) area.min[axis] += full - area.size[axis];
    if (sprite) {
        // The texture is cut the same way, so the picture does not squeeze. Vertically, v runs from the top.
        glm::vec2& low = region.uvMin;
        glm::vec2& high = region.uvMax;
        const float span = high[axis] - low[axis];
        const bool fromLowV = axis == 0 ? !_fillFromEnd : _fillFromEnd;
        if (fromLowV)
            high[axis] = low[axis] + span * _fillAmount;
        else
            low[axis] = high[axis] - span * _fillAmount;
    }
    context.quads.push_back(MakeQuad(context, area, region));
}

void UiImage::DrawPiece(DrawContext& context, const UiRect& piece, const TextureRegion& whole) {
    const UiRect area = Rect().Rect();
    // Texture coordinates run down from the top, positions up from the bottom.
    const glm::vec2 low = (piece.min - area.min) / area.size;
    const glm::vec2 high = (piece.Max() - area.min) / area.size;
    TextureRegion region = whole;
    const glm::vec2 span = whole.uvMax - whole.uvMin;
    region.uvMin = {whole.uvMin.x + span.x * low.x, whole.uvMin.y + span.y * (1 - high.y)};
    region.uvMax = {whole.uvMin.x + span.x * high.x, whole.uvMin.y + span.y * (1 - low.y)};
    context.quads.push_back(MakeQuad(context, piece, region));
}

void UiImage::DrawRadial(DrawContext& context, const TextureRegion& region) {
    // Quads cannot be cut along a slanted line, so the swept part is drawn as columns, each the run of its height
    // that the sweep has passed, one a pixel of the rectangle at most: at that width the steps do not show. In a
    // column right of the centre the sweep covers everything above its edge; left of it, everything below.
    const UiRect area = Rect().Rect();
    const glm::vec2 centre = area.Centre();
    const float sweep = _fillAmount * 2.0f * 3.14159265f;
    const int columns = std::clamp(int(std::ceil(area.size.x)), 2, 256) / 2 * 2;
    const float width = area.size.x / float(columns);
    const float bottom = area.min.y, top = area.Max().y;
    UiRect pending{{0, 0}, {0, 0}};
    auto flush = [&] {
        if (pending.size.x > 0 && pending.size.y > 0) DrawPiece(context, pending, region);
        pending.size = {0, 0};
    };
    for (int column = 0; column < columns; ++column) {
        const float left = area.min.x + width * float(column);
        const float x = left + width * 0.5f - centre.x;
        float from = bottom, to = top;
        if (_fillAmount >= 1.0f) {
            // the whole column
        } else if (x > 0) {
            // Right of the centre the sweep reaches angle `sweep`; past half a turn it covers the whole half.
            if (sweep < 3.14159265f) from = std::clamp(centre.y + x / std::tan(sweep), bottom, top);
        } else {
            if (sweep <= 3.14159265f)
                to = bottom;
            else
                to = std::clamp(centre.y + x / std::tan(sweep), bottom, top);
        }
        const bool joins = pending.size.x > 0 && pending.min.y == from && pending.Max().y == to;
        if (joins) {
            pending.size.x += width;
            continue;
        }
        flush();
        pending = {{left, from}, {width, to - from}};
    }
    flush();
}

}  // namespace Vorn::Engine
