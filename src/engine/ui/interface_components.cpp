/*
 * Ties the interface's component classes to the names templates use for them, and connects the
 * template library to the sprite art. `UseInterface` does both for one library, calling
 * `RegisterInterfaceComponents` on the library's own registry first.
 */
#include "engine/ui/interface_components.h"

#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/skeleton_image.h"
#include "engine/ui/sprite_library.h"

namespace Vorn::Engine {

// Templates find components by these strings, so changing one breaks the templates that use it.
// Two differ from their class: `RectTransform` is "Rect" and `UiImage` is "Image".
void RegisterInterfaceComponents(ComponentRegistry& registry) {
    registry.Add<RectTransform>("Rect");
    registry.Add<Canvas>("Canvas");
    registry.Add<CanvasGroup>("CanvasGroup");
    registry.Add<RectMask>("RectMask");
    registry.Add<UiImage>("Image");
    registry.Add<Label>("Label");
    registry.Add<Button>("Button");
    registry.Add<Toggle>("Toggle");
    registry.Add<ToggleGroup>("ToggleGroup");
    registry.Add<ProgressBar>("ProgressBar");
    registry.Add<InputField>("InputField");
    registry.Add<ScrollView>("ScrollView");
    registry.Add<RecyclingList>("RecyclingList");
    registry.Add<LayoutElement>("LayoutElement");
    registry.Add<HorizontalLayout>("HorizontalLayout");
    registry.Add<VerticalLayout>("VerticalLayout");
    registry.Add<GridLayout>("GridLayout");
    registry.Add<ContentSizeFitter>("ContentSizeFitter");
    registry.Add<SkeletonImage>("SkeletonImage");
}

void UseInterface(TemplateLibrary& library, SpriteLibrary& sprites) {
    RegisterInterfaceComponents(library.Components());
    // The resolver holds `sprites` by reference, so the sprite library must outlive it.
    library.SetResolver(ResourceKind::Sprite, [&sprites](std::string_view name) { return sprites.Exists(name); });
}

}  // namespace Vorn::Engine
