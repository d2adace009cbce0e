#pragma once
/// Object trees written as XML under content/templates/, and the registry of component types they name.
///
///     <template>
///       <object name="RoomCancelDialog" layer="5">
///         <component type="RoomCancelDialog" cancelButton="Frame/CancelButton"/>
///         <object name="Frame" position="0 40 0">
///           <component type="Image" sprite="@panel" color="@textWhite"/>
///           <include template="common/close_button" name="CancelButton"/>
///         </object>
///       </object>
///     </template>
///
/// An `<object>` takes name, active, layer, position, rotation (degrees) and scale; a `<component>` takes its type and
/// the fields its `Bind` names (every link among them that is not optional), and one child element per item of a
/// list it binds; an `<include>` puts another
/// template's tree here and may rename and place it. A value
/// "@name" comes from the theme file, which holds `<color>`, `<font>`, `<sprite>` and `<size>` entries by name.
///
/// Instantiating builds the whole tree, fills every field, then runs the creation hooks in tree order. A template that
/// cannot be built leaves nothing behind and throws `TemplateError`, which names the file and line of the fault.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/fields.h"

namespace Vorn::Engine {

class Component;
class GameObject;
class Scene;
struct XmlElement;

class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const std::string& what) : std::runtime_error(what) {}
};

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    void Add(std::string name) {
        Add(std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    void Add(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    /// Null for a name that was never added.
    std::unique_ptr<Component> Make(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

class TemplateLibrary {
public:
    /// `root` is the templates folder; template paths are relative to it and written without ".xml".
    explicit TemplateLibrary(std::filesystem::path root);
    ~TemplateLibrary();

    ComponentRegistry& Components() { return _components; }

    /// Reads the theme, a path relative to the root with ".xml". Replaces the theme read before.
    void LoadTheme(std::string_view path);
    /// The theme's sizes of a single number, those its texts are set in, in the order of their names.
    std::vector<float> TextSizes() const;
    /// Checks names of one kind; without a resolver, names of that kind are taken as they are.
    void SetResolver(ResourceKind kind, std::function<bool(std::string_view)> exists);

    GameObject& Instantiate(std::string_view path, GameObject& parent);
    GameObject& Instantiate(std::string_view path, Scene& scene);
    /// Builds again what made `original` (a template, or a part of one, such as the row of a list) under `parent`:
    /// a fresh copy of what the template wrote, not of what has changed in `original` since.
    GameObject& Clone(const GameObject& original, GameObject& parent);
    /// Builds every template under the root (or under one folder of it) into a scratch scene and answers the
    /// errors, one a template. The trees are built and their fields filled, but no hook runs: a template is judged
    /// by its file, not by the services that its components would look for.
    std::vector<std::string> CheckAll(Scene& scratch, std::string_view folder = {});

    /// The names of one kind that a template writes (a themed sprite by the theme's name for it), with those of the
    /// templates it includes and of the templates that its fields name (the row of a list), each once, in the order
    /// they come. Nothing is built and no hook runs: it is cheap enough to learn what a dialog will show before it is
    /// made. A value its field would refuse is passed over; a file that cannot be read throws `TemplateError`.
    std::vector<std::string> NamesIn(std::string_view path, ResourceKind kind);

    /// Drops the parsed files, so that edited ones are read again.
    void Forget();

    struct Theme;
    struct Build;
    struct Scan;

private:
    std::shared_ptr<const XmlElement> Document(std::string_view path);
    GameObject& Make(std::string_view path, GameObject* parent, Scene* scene, bool runHooks = true);

    std::filesystem::path _root;
    ComponentRegistry _components;
    std::unique_ptr<Theme> _theme;
    std::map<ResourceKind, std::function<bool(std::string_view)>> _resolvers;
    std::map<std::string, std::shared_ptr<const XmlElement>, std::less<>> _parsed;
};

}  // namespace Vorn::Engine
