#pragma once
/// The fields of a component that a template may fill. A component names them in `Bind`:
///
///     void RoomCancelDialog::Bind(Engine::Fields& fields) {
///         RoomDialogBase::Bind(fields);
///         fields.Link("cancelButton", cancelButton);   // a child's Button, by path: cancelButton="Frame/Cancel"
///         fields.OptionalLink("frame", frame);         // may be left out: the dialog then has no frame
///         fields.Value("dismissOutSide", dismissOutSide);
///         fields.Sprite("icon", icon);                 // checked against the sprites; "@name" takes the theme's
///     }
///
/// A template that names a field no component binds, a child that is not there, a sprite, sound or text key that
/// does not exist, or that leaves out a link not declared optional, fails to load, with its file and line. So a
/// component may use its links without checking them, except the optional ones, whose null is a state of its own.

#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace Vorn::Engine {

/// What the resolver hooks of other layers check, and what a template can be asked for the names of. A text size is
/// named by its number ("24"), a themed one by the theme's.
enum class ResourceKind { Sprite, Sound, TextKey, TextSize };

/// One value written in a template, as the component's field asks for it. Every reader throws, with the template's
/// file and line, when the text does not fit.
class FieldInput {
public:
    virtual ~FieldInput() = default;
    virtual std::string_view Text() const = 0;
    virtual bool Bool() const = 0;
    virtual std::int64_t Integer() const = 0;
    /// A number, or a size of the theme ("@padding").
    virtual float Number() const = 0;
    /// A size that a text is set in, read as a number.
    virtual float TextSize() const { return Number(); }
    /// Two to four numbers apart by spaces ("0 1.5 0"), or a size of the theme.
    virtual glm::vec4 Vector(int count) const = 0;
    /// Points apart by semicolons ("3 0 2; 3 0 3"), each of `count` numbers.
    virtual std::vector<glm::vec4> Vectors(int count) const = 0;
    /// "#rrggbb", "#rrggbbaa", or a colour of the theme ("@textWhite"); channels from 0 to 1.
    virtual glm::vec4 Colour() const = 0;
    /// A font of the theme ("@title"), or a font's own name.
    virtual std::string Font() const = 0;
    /// A name that the resolver of its kind knows; a sprite may come from the theme ("@frame").
    virtual std::string Resource(ResourceKind kind) const = 0;
    /// The object at a path relative to the component's object ("." is that object, ".." its parent).
    virtual GameObject& ObjectAt(std::string_view path) const = 0;
    /// The object at the path the text names.
    GameObject& Object() const { return ObjectAt(Text()); }
    [[noreturn]] virtual void Fail(const std::string& why) const = 0;
};

class Fields {
public:
    using Reader = std::function<void(const FieldInput&)>;

    void Value(std::string_view name, bool& field) {
        Add(name, [&field](const FieldInput& in) { field = in.Bool(); });
    }
    void Value(std::string_view name, int& field) {
        Add(name, [&field](const FieldInput& in) { field = Narrow(in, in.Integer()); });
    }
    void Value(std::string_view name, std::int64_t& field) {
        Add(name, [&field](const FieldInput& in) { field = in.Integer(); });
    }
    void Value(std::string_view name, float& field) {
        Add(name, [&field](const FieldInput& in) { field = in.Number(); });
    }
    void Value(std::string_view name, std::string& field) {
        Add(name, [&field](const FieldInput& in) { field = std::string(in.Text()); });
    }
    void Value(std::string_view name, glm::vec2& field) {
        Add(name, [&field](const FieldInput& in) { field = glm::vec2(in.Vector(2)); });
    }
    void Value(std::string_view name, glm::vec3& field) {
        Add(name, [&field](const FieldInput& in) { field = glm::vec3(in.Vector(3)); });
    }
    void Value(std::string_view name, glm::vec4& field) {
        Add(name, [&field](const FieldInput& in) { field = in.Vector(4); });
    }
    void Value(std::string_view name, std::vector<glm::vec3>& field) {
        Add(name, [&field](const FieldInput& in) {
            field.clear();
            for (const auto& point : in.Vectors(3)) field.emplace_back(point);
        });
    }
    void TextSize(std::string_view name, float& field) {
        Add(name, [&field](const FieldInput& in) { field = in.TextSize(); });
    }
    void Colour(std::string_view name, glm::vec4& field) {
        Add(name, [&field](const FieldInput& in) { field = in.Colour(); });
    }
    void Font(std::string_view name, std::string& field) {
        Add(name, [&field](const FieldInput& in) { field = in.Font(); });
    }
    void Sprite(std::string_view name, std::string& field) { Resource(name, ResourceKind::Sprite, field); }
    void Sound(std::string_view name, std::string& field) { Resource(name, ResourceKind::Sound, field); }
    void TextKey(std::string_view name, std::string& field) { Resource(name, ResourceKind::TextKey, field); }

    /// One of a few names, such as layer="PopUp". The names must outlive the fields.
    template <typename E>
    void Choice(std::string_view name, E& field,
                std::type_identity_t<std::vector<std::pair<std::string_view, E>>> choices) {
        Add(name, [&field, table = std::move(choices)](const FieldInput& in) {
            for (const auto& [text, value] : table) {
                if (text == in.Text()) {
                    field = value;
                    return;
                }
            }
            in.Fail(fmt::format("\"{}\" is not one of the choices", in.Text()));
        });
    }

    /// The object at a path, or its component of type T. Every template of the component must write it.
    template <typename T>
    void Link(std::string_view name, Ref<T>& field) {
        AddLink(
            name, [&field](const FieldInput& in) { field = Find<T>(in, in.Object()); }, true);
    }
    /// A link that a template may leave out, which leaves the field null.
    template <typename T>
    void OptionalLink(std::string_view name, Ref<T>& field) {
        AddLink(
            name, [&field](const FieldInput& in) { field = Find<T>(in, in.Object()); }, false);
    }
    /// Several paths apart by commas, in order. A template that leaves them out leaves the list empty.
    template <typename T>
    void Links(std::string_view name, std::vector<Ref<T>>& field) {
        AddLink(
            name,
            [&field](const FieldInput& in) {
                field.clear();
                std::string_view list = in.Text();
                while (!list.empty()) {
                    const auto comma = list.find(',');
                    field.push_back(Find<T>(in, in.ObjectAt(Trim(list.substr(0, comma)))));
                    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
                }
            },
            false);
    }

    /// A list written as one child element of that name per item, each filled through the item's own
    /// `Bind(Fields&)`: <component type="RoomView"><slot path="3 0 2; 3 0 3" face="Right"/></component>.
    /// Items hold values, not links.
    template <typename T>
    void Items(std::string_view name, std::vector<T>& items) {
        // The template's items replace those the component starts with; a template that writes none keeps them.
        _entries.push_back({std::string(name), nullptr, false, false, [&items, first = true](Fields& fields) mutable {
                                if (std::exchange(first, false)) items.clear();
                                items.emplace_back();
                                items.back().Bind(fields);
                            }});
    }

    /// A value read by the component's own code.
    void Add(std::string_view name, Reader reader) {
        _entries.push_back({std::string(name), std::move(reader), false, false, nullptr});
    }

    struct Entry {
        std::string name;
        Reader reader;
        bool link;                          // read after the whole tree exists
        bool required;                      // a template that leaves it out fails
        std::function<void(Fields&)> item;  // for a list of items: adds one and binds its fields
    };
    const Entry* Find(std::string_view name) const {
        for (const auto& entry : _entries) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    void AddLink(std::string_view name, Reader reader, bool required) {
        _entries.push_back({std::string(name), std::move(reader), true, required, nullptr});
    }
    void Resource(std::string_view name, ResourceKind kind, std::string& field) {
        Add(name, [&field, kind](const FieldInput& in) { field = in.Resource(kind); });
    }
    static int Narrow(const FieldInput& in, std::int64_t value) {
        if (value < INT32_MIN || value > INT32_MAX) in.Fail(fmt::format("{} does not fit in 32 bits", value));
        return static_cast<int>(value);
    }
    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        return text;
    }
    template <typename T>
    static Ref<T> Find(const FieldInput& in, GameObject& object) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return Ref<T>(object);
        } else {
            T* component = object.GetComponent<T>();
            if (!component) in.Fail(fmt::format("{} has no component of the type this field needs", object.Name()));
            return Ref<T>(component);
        }
    }

    std::vector<Entry> _entries;
};

}  // namespace Vorn::Engine
