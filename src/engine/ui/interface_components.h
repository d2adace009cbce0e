#pragma once
/// Names the interface's components for templates, and lets templates check sprite names against the art.

namespace Vorn::Engine {

class ComponentRegistry;
class SpriteLibrary;
class TemplateLibrary;

void RegisterInterfaceComponents(ComponentRegistry& registry);
/// Registers the components and makes the library check every sprite name against `sprites`.
void UseInterface(TemplateLibrary& library, SpriteLibrary& sprites);

}  // namespace Vorn::Engine
