/*
 * Cuts a bordered sprite into up to nine quads that together cover a room-sized rectangle. The
 * sprite is looked up once on creation, SetSize sets the rectangle and any box collider from the
 * room's width, and AppendQuads works the slices out afresh from those two and the object's
 * transform at every call. Without a sprite nothing is drawn.
 */
#include "castle/view/room_indicator_view.h"

#include <glm/ext/matrix_transform.hpp>

#include "castle/rules/grid_index.h"
#include "castle/view/world_art.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/sprite_library.h"

namespace Vorn {

void RoomIndicatorView::Bind(Engine::Fields& fields) {
    fields.Sprite("sprite", sprite);
    fields.Colour("colour", colour);
    fields.Value("unitsPerPixel", unitsPerPixel);
    fields.Value("fill", fill);
    fields.Value("sortingLayer", sortingLayer);
}

void RoomIndicatorView::OnCreate() {
    if (!sprite.empty()) _sprite = _art->Sprite(sprite);
}

// The enum's number is the width in cells, so Size3 gives a 6 by 4 frame. The collider's centre
// goes to (3, 2) because the frame grows from the object's origin and not around it.
void RoomIndicatorView::SetSize(RoomSize size) {
    _size = {float(static_cast<int>(size)) * Constants::GridElementWidth, Constants::GridElementHeight};
    if (auto* collider = GetComponent<Engine::BoxCollider>()) {
        collider->size = {_size.x, _size.y, 0.0f};
        collider->center = {_size.x / 2.0f, _size.y / 2.0f, 0.0f};
    }
}

// Nine parts: the corners at the picture's margins, the edges stretched along, the middle both ways.
void RoomIndicatorView::AppendQuads(std::vector<Engine::Quad>& quads) const {
    if (!_sprite) return;
    const glm::mat4& placed = Transform().LocalToWorld();
    const glm::vec4 border = _sprite->border;  // left, bottom, right, top, in the picture's units
    const glm::vec2 art = _sprite->size;
    const glm::vec2 pixels = _sprite->region.PixelSize();
    // Margins are in the sprite's units while the region is cut in pixels; a sprite without a size
    // is taken as one to one.
    const glm::vec2 toPixels = art.x > 0.0f && art.y > 0.0f ? pixels / art : glm::vec2(1.0f);
    // Corners shrink alike when the frame is smaller than its margins.
    const float fit = std::min({1.0f, _size.x / std::max((border.x + border.z) * unitsPerPixel, 1e-6f),
                                _size.y / std::max((border.y + border.w) * unitsPerPixel, 1e-6f)});
    // With a 2 by 4 frame, margins of 20 and 0.01 units per pixel, the cuts fall at x 0, 0.2, 1.8,
    // 2 and y 0, 0.2, 3.8, 4.
    const float xs[] = {0.0f, border.x * unitsPerPixel * fit, _size.x - border.z * unitsPerPixel * fit, _size.x};
    const float ys[] = {0.0f, border.y * unitsPerPixel * fit, _size.y - border.w * unitsPerPixel * fit, _size.y};
    // The picture's columns and rows, from its left and its top.
    const float us[] = {0.0f, border.x, art.x - border.z, art.x};
    // Rows climb from the frame's bottom while the picture is measured from its top, so these
    // values fall and row 0 takes the strip between vs[1] and vs[0].
    const float vs[] = {art.y, art.y - border.y, border.w, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fill) continue;
            const float width = xs[column + 1] - xs[column];
            const float height = ys[row + 1] - ys[row];
            // A margin of zero, or a frame no larger than its margins, leaves parts without area.
            if (width <= 0.0f || height <= 0.0f) continue;
            Engine::Quad quad;
            quad.world = glm::translate(placed, {xs[column], ys[row], 0.0f});
            quad.size = {width, height};
            quad.pivot = {0.0f, 0.0f};
            const glm::vec2 at = glm::vec2(us[column], vs[row + 1]) * toPixels;
            const glm::vec2 size = glm::vec2(us[column + 1] - us[column], vs[row] - vs[row + 1]) * toPixels;
            quad.region = _sprite->region.Part(at, size);
            quad.colour = colour;
            quad.layer = Object().Layer();
            quad.sortingLayer = sortingLayer;
            quads.push_back(quad);
        }
    }
}

}  // namespace Vorn
