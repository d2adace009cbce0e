/*
 * Builds object trees from XML templates, with values that may come from a theme. Document parses
 * and caches a file; Make and Clone hand its root element to a Build, which creates objects and
 * components while queuing the component fields, then fills plain values, then links, and at last
 * runs the creation hooks. Input turns one written text into the type its field asks for and
 * reports errors with file and line. Scan walks the same documents without building objects, to
 * gather the resource names they lead to. Failures surface as TemplateError, and a tree that fails
 * halfway is destroyed before the error travels on.
 */
#include "engine/scene/template_library.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/core/random.h"
#include "engine/core/xml.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace Vorn::Engine {

// Tells how an object was made, so Clone can make it again. Each object of a tree gets its own,
// not just the root, so a part of a template can be cloned too.
struct TemplateOrigin {
    std::shared_ptr<const XmlElement> document;  // keeps `element` alive when the library forgets its files
    const XmlElement* element;
    std::string file;
    // The include that placed a template's root, which a copy is placed by again.
    std::shared_ptr<const XmlElement> placementDocument;
    const XmlElement* placement = nullptr;
    std::string placementFile;
};

// Values stay as text and are parsed by whichever field uses them, so one size entry can serve as
// a whole number, a decimal or several numbers.
struct TemplateLibrary::Theme {
    std::string file;
    std::map<std::string, std::string, std::less<>> colours, fonts, sprites, sizes;
};

namespace {

[[noreturn]] void Fail(const std::string& file, int line, const std::string& why) {
    throw TemplateError(fmt::format("{}:{}: {}", file, line, why));
}

// Strips spaces and tabs only; a line break at either end stays and makes the number parsers
// refuse the text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool ParseFloat(std::string_view text, float& value) {
    text = Trim(text);
    // from_chars takes no leading plus, so "+1.5" is cut to "1.5" first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use and still reports success, so "12px" is
    // refused only by the check that the end was reached.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Reads exactly `count` numbers. For "1  2 3" and 3 it takes "1", trims the rest to "2 3" and goes
// on, so repeated spaces do no harm. A lone tab between two numbers is no separator and fails.
bool ParseVector(std::string_view text, int count, glm::vec4& vector) {
    text = Trim(text);
    int found = 0;
    while (!text.empty()) {
        const auto space = text.find(' ');
        float value = 0;
        // Testing `found` before the write keeps a surplus number from being stored past the
        // vector's end.
        if (found == count || !ParseFloat(text.substr(0, space), value)) return false;
        vector[found++] = value;
        text = space == std::string_view::npos ? std::string_view() : Trim(text.substr(space));
    }
    return found == count;
}

bool ParseColour(std::string_view text, glm::vec4& colour) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text.front() != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // "#ff8800" has 7 characters, so channels 0 to 2 are read from offsets 1, 3 and 5 as 255, 136
    // and 0, giving 1, 0.533 and 0. Alpha keeps its 1 unless a fourth pair is written.
    for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        unsigned value = 0;
        const char* begin = text.data() + 1 + channel * 2;
        auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
        // Both characters must be hex digits: a pair such as "f-" parses as one digit and ends
        // early.
        if (error != std::errc() || end != begin + 2) return false;
        channels[channel] = static_cast<float>(value) / 255.0f;
    }
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

/// One written value, read as its field wants it.
class Input final : public FieldInput {
public:
    // Keeps views and references, not copies, so the text, the field name and the file name must
    // outlive it. It is made on the stack for a single read.
    Input(const TemplateLibrary::Theme* theme,
          const std::map<ResourceKind, std::function<bool(std::string_view)>>& resolvers, GameObject& base,
          std::string_view field, std::string_view text, const std::string& file, int line)
        : _theme(theme), _resolvers(resolvers), _base(base), _field(field), _text(text), _file(file), _line(line) {}

    std::string_view Text() const override { return _text; }

    // Takes the two words exactly: no trimming, no other case, no theme.
    bool Bool() const override {
        if (_text == "true") return true;
        if (_text == "false") return false;
        Fail(fmt::format("\"{}\" is neither true nor false", _text));
    }

    std::int64_t Integer() const override {
        std::int64_t value = 0;
        // A value starting with "@" comes from the theme's sizes. Unlike Number, this accepts no
        // leading plus; "12.5" fails at the point, and a value too large for 64 bits fails as
        // well.
        const std::string_view text = Trim(Themed(_text, "size", &TemplateLibrary::Theme::sizes));
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
            Fail(fmt::format("\"{}\" is not a whole number", text));
        }
        return value;
    }

    float Number() const override {
        float value = 0;
        const std::string_view text = Themed(_text, "size", &TemplateLibrary::Theme::sizes);
        if (!ParseFloat(text, value)) Fail(fmt::format("\"{}\" is not a number", text));
        return value;
    }

    glm::vec4 Vector(int count) const override {
        // A theme entry stands for the whole vector: "@gap" may hold "4 8", but "4 @gap" is
        // refused, since single numbers are not looked up.
        const std::string_view text = Themed(_text, "size", &TemplateLibrary::Theme::sizes);
        glm::vec4 vector(0.0f);
        if (!ParseVector(text, count, vector)) {
            Fail(fmt::format("\"{}\" is not {} numbers apart by spaces", text, count));
        }
        return vector;
    }

    std::vector<glm::vec4> Vectors(int count) const override {
        std::vector<glm::vec4> vectors;
        std::string_view text = _text;
        // "0 0; 10 5" with a count of 2 gives two points. A semicolon at the end is allowed,
        // because only blanks follow it; an empty piece between two semicolons fails. Blank text
        // gives an empty list. The theme is not consulted.
        while (!Trim(text).empty()) {
            const auto semicolon = text.find(';');
            glm::vec4 vector(0.0f);
            if (!ParseVector(text.substr(0, semicolon), count, vector)) {
                Fail(fmt::format("\"{}\" is not points of {} numbers apart by semicolons", _text, count));
            }
            vectors.push_back(vector);
            text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
        }
        return vectors;
    }

    glm::vec4 Colour() const override {
        const std::string_view text = Themed(_text, "colour", &TemplateLibrary::Theme::colours);
        glm::vec4 colour;
        if (!ParseColour(text, colour)) Fail(fmt::format("\"{}\" is not a colour such as #ff8800", text));
        return colour;
    }

    std::string Font() const override { return std::string(Themed(_text, "font", &TemplateLibrary::Theme::fonts)); }

    std::string Resource(ResourceKind kind) const override {
        const std::string_view name =
            kind == ResourceKind::Sprite ? Themed(_text, "sprite", &TemplateLibrary::Theme::sprites) : _text;
        auto resolver = _resolvers.find(kind);
        // The name is checked after the theme has been applied, so the check sees the real sprite
        // name. A kind without a resolver, or with an empty one, accepts any name.
        if (resolver != _resolvers.end() && resolver->second && !resolver->second(name)) {
            static constexpr const char* Kinds[] = {"sprite", "sound", "text key"};
            Fail(fmt::format("there is no {} \"{}\"", Kinds[static_cast<int>(kind)], name));
        }
        return std::string(name);
    }

    GameObject& ObjectAt(std::string_view path) const override {
        // The path starts at the object that carries the component, not at the root of the
        // template.
        GameObject* object = _base.Find(path);
        if (!object) Fail(fmt::format("there is no object \"{}\" under {}", path, _base.Name()));
        return *object;
    }

    [[noreturn]] void Fail(const std::string& why) const override {
        // Qualified because this member hides the free function; the field's name goes in front of
        // the reason.
        Engine::Fail(_file, _line, fmt::format("{}: {}", _field, why));
    }

private:
    using Table = std::map<std::string, std::string, std::less<>> TemplateLibrary::Theme::*;

    // For "@accent" the name "accent" is looked up in the given table; text without "@" passes
    // through unchanged. The result is not looked up again, so an entry can't refer to another
    // entry. The returned view may point into the theme and is valid only as long as that theme
    // is.
    std::string_view Themed(std::string_view text, const char* kind, Table table) const {
        if (text.empty() || text.front() != '@') return text;
        const std::string_view name = text.substr(1);
        if (!_theme) Fail(fmt::format("there is no theme to take the {} \"{}\" from", kind, name));
        auto found = (_theme->*table).find(name);
        if (found == (_theme->*table).end()) Fail(fmt::format("the theme has no {} \"{}\"", kind, name));
        return found->second;
    }

    const TemplateLibrary::Theme* _theme;
    const std::map<ResourceKind, std::function<bool(std::string_view)>>& _resolvers;
    GameObject& _base;
    std::string_view _field;
    std::string_view _text;
    const std::string& _file;
    int _line;
};

std::string FileOf(std::string_view path) { return std::string(path) + ".xml"; }

// The XML reader keeps an attribute written twice; one of the two values would be lost without a word.
void RefuseRepeats(const XmlElement& element, const std::string& file) {
    const auto& attributes = element.attributes;
    for (auto at = attributes.begin(); at != attributes.end(); ++at) {
        const auto same = [&](const auto& other) { return other.first == at->first; };
        // Compares with earlier attributes only, so an attribute never matches itself and the
        // second writing is the one reported.
        if (std::any_of(attributes.begin(), at, same)) {
            Fail(file, element.line, fmt::format("<{}> gives \"{}\" twice", element.name, at->first));
        }
    }
}

}  // namespace

// A name added again replaces the earlier factory.
void ComponentRegistry::Add(std::string name, Factory factory) { _factories[std::move(name)] = std::move(factory); }

bool ComponentRegistry::Has(std::string_view name) const { return _factories.find(name) != _factories.end(); }

// An unknown name gives null. Building turns that into an error, while Scan passes over the
// component.
std::unique_ptr<Component> ComponentRegistry::Make(std::string_view name) const {
    auto found = _factories.find(name);
    return found == _factories.end() ? nullptr : found->second();
}

/// The state of one instantiation: the fields waiting to be filled once the whole tree exists.
struct TemplateLibrary::Build {
    // One attribute of a component, kept until the tree is whole. `entry` and `file` point into
    // the lists below, which is why those hold their elements through pointers.
    struct Value {
        GameObject* object;
        const Fields::Entry* entry;
        std::string field;
        std::string text;
        const std::string* file;
        int line;
    };

    TemplateLibrary& library;
    /// Off while checking: a tree is judged by its file alone, not by what its hooks find around them.
    bool runHooks = true;
    // The templates being built right now, outermost first; an include of one of them would never
    // end.
    std::vector<std::string> including;
    // Each string has its own allocation, so references handed out by KeepFile stay valid while
    // the list grows.
    std::vector<std::unique_ptr<std::string>> files;
    // Kept for the whole build, as queued values point at the entries inside.
    std::vector<std::unique_ptr<Fields>> fields;
    std::vector<Value> values;

    const std::string& KeepFile(std::string file) {
        files.push_back(std::make_unique<std::string>(std::move(file)));
        return *files.back();
    }

    // Applies the attributes at once and in the order written. With `included` set, the element is
    // an include and the object is the template's root: what the include writes replaces what the
    // template set, and the rest stays. Only then is a "template" attribute accepted.
    void Place(GameObject& object, const XmlElement& element, const std::string& file, bool included) {
        RefuseRepeats(element, file);
        for (const auto& [name, text] : element.attributes) {
            Input in(library._theme.get(), library._resolvers, object, name, text, file, element.line);
            if (name == "name") {
                object.SetName(text);
            } else if (name == "active") {
                object.SetActive(in.Bool());
            } else if (name == "layer") {
                const auto layer = in.Integer();
                // Checked as a 64-bit value, before the cast to int could cut it.
                if (layer < 0 || layer > 31) in.Fail("a layer is one of 0 to 31");
                object.SetLayer(static_cast<int>(layer));
            } else if (name == "position") {
                object.Transform().SetLocalPosition(glm::vec3(in.Vector(3)));
            } else if (name == "rotation") {
                object.Transform().SetLocalEulerAngles(glm::vec3(in.Vector(3)));
            } else if (name == "scale") {
                object.Transform().SetLocalScale(glm::vec3(in.Vector(3)));
            } else if (!(included && name == "template")) {
                Fail(file, element.line, fmt::format("an {} has no attribute \"{}\"", element.name, name));
            }
        }
    }

    /// Makes the object of `element` under `parent` (or as a root of `scene`) and tells the caller at once, so that
    /// a failure further down can take the half-built tree away.
    GameObject& Object(const std::shared_ptr<const XmlElement>& document, const XmlElement& element,
                       const std::string& file, GameObject* parent, Scene* scene, GameObject** made) {
        const std::string* name = element.Attribute("name");
        if (!name) Fail(file, element.line, "an object needs a name");
        // Either `parent` or `scene` is given; with both, the parent wins.
        GameObject& object = parent ? parent->CreateChild(*name) : scene->CreateObject(*name);
        if (made) *made = &object;
        // `element` points into `document`, so the origin holds the two together.
        object.SetOrigin(std::make_shared<TemplateOrigin>(TemplateOrigin{document, &element, file}));
        Place(object, element, file, false);
        for (const XmlElement& child : element.children) {
            if (child.name == "component") {
                AddComponent(object, child, file);
            } else if (child.name == "object") {
                // No `made` is passed for children: a failure destroys the root, and they go with
                // it.
                Object(document, child, file, &object, nullptr, nullptr);
            } else if (child.name == "include") {
                Include(document, child, file, object);
            } else {
                Fail(file, child.line, fmt::format("an object holds no <{}>", child.name));
            }
        }
        return object;
    }

    void AddComponent(GameObject& object, const XmlElement& element, const std::string& file) {
        const std::string* type = element.Attribute("type");
        if (!type) Fail(file, element.line, "a component needs a type");
        RefuseRepeats(element, file);
        auto component = library._components.Make(*type);
        if (!component) Fail(file, element.line, fmt::format("there is no component type \"{}\"", *type));
        Component& attached = object.Attach(std::move(component), false);
        fields.push_back(std::make_unique<Fields>());
        Fields& bound = *fields.back();
        // Bind lists the component's fields in `bound`, and the attributes are then matched
        // against that list. Nothing is read yet, so a link may name an object written further
        // down the file.
        attached.Bind(bound);
        for (const auto& [name, text] : element.attributes) {
            if (name == "type") continue;
            const Fields::Entry* entry = bound.Find(name);
            if (!entry) Fail(file, element.line, fmt::format("{} has no field \"{}\"", *type, name));
            if (entry->item) Fail(file, element.line, fmt::format("\"{}\" is written as child elements", name));
            // Stores the address of `file`, so the caller must pass a string kept by KeepFile, not
            // a temporary.
            values.push_back({&object, entry, name, text, &file, element.line});
        }
        for (const Fields::Entry& entry : bound.Entries()) {
            // Only asks whether the attribute is written; whether it leads to an object shows when
            // the links are filled.
            if (entry.required && !element.Attribute(entry.name)) {
                Fail(file, element.line, fmt::format("{}: {} needs this link", entry.name, *type));
            }
        }
        for (const XmlElement& child : element.children) {
            const Fields::Entry* entry = bound.Find(child.name);
            // A child element must match a list field by its tag; a field that takes a plain value
            // can't be written this way.
            if (!entry || !entry->item) Fail(file, child.line, fmt::format("{} has no list \"{}\"", *type, child.name));
            AddItem(object, *entry, child, file);
        }
    }

    // Items are filled at once, before the next one is added to their list: it may move them.
    void AddItem(GameObject& object, const Fields::Entry& list, const XmlElement& element, const std::string& file) {
        RefuseRepeats(element, file);
        Fields item;
        // The call is expected to bind the new item's fields into `item`, where the attributes are
        // looked up next.
        list.item(item);
        for (const auto& [name, text] : element.attributes) {
            const Fields::Entry* entry = item.Find(name);
            if (!entry) Fail(file, element.line, fmt::format("a {} has no field \"{}\"", element.name, name));
            // Items are read while the tree is still growing, so a link here could name an object
            // that does not exist yet.
            if (entry->link || entry->item)
                Fail(file, element.line, fmt::format("a {} holds values only", element.name));
            Input in(library._theme.get(), library._resolvers, object, name, text, file, element.line);
            entry->reader(in);
        }
        if (!element.children.empty()) Fail(file, element.children.front().line, "an item holds no elements");
    }

    void Include(const std::shared_ptr<const XmlElement>& document, const XmlElement& element, const std::string& file,
                 GameObject& parent) {
        const std::string* path = element.Attribute("template");
        if (!path) Fail(file, element.line, "an include names its template");
        // If A includes B and B includes A, the second A is found in the list and refused.
        // Including B twice side by side is fine, since it is taken off after each use.
        if (std::find(including.begin(), including.end(), *path) != including.end()) {
            Fail(file, element.line, fmt::format("\"{}\" includes itself", *path));
        }
        // Asked before loading, so that the error points at the include that is wrong and not at
        // the file that is absent.
        if (!std::filesystem::is_regular_file(library._root / FileOf(*path))) {
            Fail(file, element.line, fmt::format("there is no template \"{}\"", *path));
        }
        const auto included = library.Document(*path);
        including.push_back(*path);
        const std::string& includedFile = KeepFile(FileOf(*path));
        GameObject& object = Object(included, included->children.front(), includedFile, &parent, nullptr, nullptr);
        // Not reached when Object throws, which does no harm: the whole Build is given up then.
        including.pop_back();
        // Comes after the template's root was built, so the name, position and other attributes of
        // the include have the last word.
        Place(object, element, file, true);
        // Replaces the origin set in Object with one that also knows the include, so a clone of
        // this object is placed the same way.
        object.SetOrigin(std::make_shared<TemplateOrigin>(
            TemplateOrigin{included, &included->children.front(), includedFile, document, &element, file}));
    }

    /// Builds a whole tree; on failure takes away what was made and throws on.
    GameObject& Tree(const TemplateOrigin& origin, GameObject* parent, Scene* scene) {
        const std::string& file = KeepFile(origin.file);
        GameObject* made = nullptr;
        try {
            Object(origin.document, *origin.element, file, parent, scene, &made);
            // Set when an included object is cloned: Object has built it as its template says, and
            // the include's attributes go on top again. The full origin is then put back, so the
            // clone can be cloned in turn.
            if (origin.placement) {
                Place(*made, *origin.placement, KeepFile(origin.placementFile), true);
                made->SetOrigin(std::make_shared<TemplateOrigin>(origin));
            }
            // Plain values first, links second: a reader that follows a link meets objects whose
            // plain fields are already set.
            Fill(false);
            Fill(true);
        } catch (...) {
            // Nothing of a template that fails is left behind; none of its hooks has run.
            if (made) made->DestroyNow();
            throw;
        }
        // Runs once from the root after every field is filled, so a hook never sees a half-filled
        // tree.
        if (runHooks) made->Created();
        return *made;
    }

    void Fill(bool links) {
        for (const Value& value : values) {
            if (value.entry->link != links) continue;
            Input in(library._theme.get(), library._resolvers, *value.object, value.field, value.text, *value.file,
                     value.line);
            value.entry->reader(in);
        }
    }
};

/// What `NamesIn` gathers from one template and what it leads to.
struct TemplateLibrary::Scan {
    /// Reads a value only as far as a name of the kind sought or a plain text; anything else is not sought.
    class Input final : public FieldInput {
    public:
        // Thrown to give up on a field whose value is not sought or can't be resolved; Component
        // catches it and moves on to the next field.
        struct Skip {};

        Input(const Scan& scan, std::string_view text) : _scan(scan), _text(text) {}

        std::string_view Text() const override {
            // Any plain text may turn out to be the path of a template, for instance one opened at
            // run time, so it is kept for Component to test.
            texts.emplace_back(_text);
            return _text;
        }
        bool Bool() const override { throw Skip(); }
        std::int64_t Integer() const override { throw Skip(); }
        float Number() const override { throw Skip(); }
        float TextSize() const override {
            std::string_view text = _text;
            // With a theme size "title" of "24", the text "@title" becomes "24" and is recorded as
            // the name "24". Sizes of zero or less are skipped.
            if (text.starts_with('@')) {
                const TemplateLibrary::Theme* theme = _scan.library._theme.get();
                if (!theme) throw Skip();
                const auto found = theme->sizes.find(text.substr(1));
                if (found == theme->sizes.end()) throw Skip();
                text = found->second;
            }
            float size = 0.0f;
            if (!ParseFloat(Trim(text), size) || size <= 0.0f) throw Skip();
            if (_scan.kind == ResourceKind::TextSize) names.push_back(fmt::format("{}", size));
            return size;
        }
        glm::vec4 Vector(int) const override { throw Skip(); }
        std::vector<glm::vec4> Vectors(int) const override { throw Skip(); }
        glm::vec4 Colour() const override { throw Skip(); }
        std::string Font() const override { throw Skip(); }
        GameObject& ObjectAt(std::string_view) const override { throw Skip(); }
        [[noreturn]] void Fail(const std::string&) const override { throw Skip(); }

        // Resolves a name as building would, through the theme and the resolver, but skips where
        // building would fail. A name of another kind is returned to the reader without being
        // recorded.
        std::string Resource(ResourceKind kind) const override {
            std::string name(_text);
            if (kind == ResourceKind::Sprite && name.starts_with('@')) {
                const TemplateLibrary::Theme* theme = _scan.library._theme.get();
                if (!theme) throw Skip();
                const auto found = theme->sprites.find(std::string_view(name).substr(1));
                if (found == theme->sprites.end()) throw Skip();
                name = found->second;
            }
            const auto resolver = _scan.library._resolvers.find(kind);
            if (resolver != _scan.library._resolvers.end() && resolver->second && !resolver->second(name)) {
                throw Skip();
            }
            if (kind == _scan.kind) names.push_back(name);
            return name;
        }

        // Mutable because the reading methods are const in the interface, yet this reader collects
        // as it reads.
        mutable std::vector<std::string> names;
        mutable std::vector<std::string> texts;

    private:
        const Scan& _scan;
        std::string_view _text;
    };

    TemplateLibrary& library;
    ResourceKind kind;
    std::vector<std::string> seen;
    std::vector<std::string> names;

    void Template(const std::string& path) {
        // The path is marked before its content is walked, so templates that lead to each other
        // end the recursion, and one reached by several ways is scanned once.
        if (std::find(seen.begin(), seen.end(), path) != seen.end()) return;
        seen.push_back(path);
        const auto document = library.Document(path);
        Element(document->children.front());
    }

    void Element(const XmlElement& element) {
        for (const XmlElement& child : element.children) {
            if (child.name == "component") {
                Component(child);
            } else if (child.name == "object") {
                Element(child);
            } else if (const std::string* included = child.Attribute("template"); child.name == "include" && included) {
                if (NamesATemplate(*included)) Template(*included);
            }
        }
    }

    void Component(const XmlElement& element) {
        const std::string* type = element.Attribute("type");
        // The component exists only so that Bind can tell what kind each field is; it belongs to
        // no object and is dropped on return.
        auto component = type ? library._components.Make(*type) : nullptr;
        if (!component) return;
        Fields bound;
        component->Bind(bound);
        for (const auto& [field, text] : element.attributes) {
            const Fields::Entry* entry = bound.Find(field);
            // A link names an object of the tree, not a resource, and has nothing to add to the
            // search.
            if (!entry || entry->link || entry->item) continue;
            Input in(*this, text);
            try {
                entry->reader(in);
            } catch (const Input::Skip&) {
                // Leaves before the gathered names are added, so a field that was skipped halfway
                // contributes nothing.
                continue;
            }
            for (std::string& name : in.names) Add(std::move(name));
            for (const std::string& named : in.texts) {
                if (NamesATemplate(named)) Template(named);
            }
        }
    }

    // Keeps the first occurrence, so the result is in the order of discovery.
    void Add(std::string name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }

    // A text names a template when a file of the folder answers to it; nothing outside the folder is looked at.
    bool NamesATemplate(std::string_view text) const {
        if (text.empty() || text.find("..") != std::string_view::npos || text.front() == '/') return false;
        // Ordinary texts come through here, not just paths; with an error code a file system
        // failure counts as "no" and does not throw.
        std::error_code failure;
        return std::filesystem::is_regular_file(library._root / FileOf(text), failure);
    }
};

TemplateLibrary::TemplateLibrary(std::filesystem::path root) : _root(std::move(root)) {}

TemplateLibrary::~TemplateLibrary() = default;

// Unlike template paths, this one is written with its extension. The theme is put together aside
// and takes over in the last step, so a faulty file leaves the former theme in use. Objects
// already built keep the values they were given.
void TemplateLibrary::LoadTheme(std::string_view path) {
    const std::string file(path);
    XmlElement document;
    try {
        document = LoadXml(_root / file, file);
    } catch (const XmlError& error) {
        // Turned into TemplateError, so callers have one type to catch for bad syntax and bad
        // content.
        throw TemplateError(error.what());
    }
    if (document.name != "theme") Fail(file, document.line, "a theme file holds a <theme>");
    auto theme = std::make_unique<Theme>();
    theme->file = file;
    for (const XmlElement& entry : document.children) {
        RefuseRepeats(entry, file);
        const std::string* name = entry.Attribute("name");
        const std::string* value = entry.Attribute("value");
        if (!name || !value) Fail(file, entry.line, "a theme entry has a name and a value");
        std::map<std::string, std::string, std::less<>>* table = nullptr;
        if (entry.name == "color") table = &theme->colours;
        if (entry.name == "font") table = &theme->fonts;
        if (entry.name == "sprite") table = &theme->sprites;
        if (entry.name == "size") table = &theme->sizes;
        if (!table) Fail(file, entry.line, fmt::format("a theme holds no <{}>", entry.name));
        glm::vec4 colour;
        // Colours are checked now, as they have a single form. The other entries are judged only
        // when a field reads them, since their form depends on that field.
        if (table == &theme->colours && !ParseColour(*value, colour)) {
            Fail(file, entry.line, fmt::format("\"{}\" is not a colour such as #ff8800", *value));
        }
        // Names must be unique within their table only: a colour and a size may share one.
        if (!table->emplace(*name, *value).second) Fail(file, entry.line, fmt::format("\"{}\" comes twice", *name));
    }
    _theme = std::move(theme);
}

// One check per kind: setting it again replaces the former, and an empty function turns the check
// off.
void TemplateLibrary::SetResolver(ResourceKind kind, std::function<bool(std::string_view)> exists) {
    _resolvers[kind] = std::move(exists);
}

// Returns shared ownership, so a document in use survives Forget. Files are cached under the path
// as written and read again only after Forget.
std::shared_ptr<const XmlElement> TemplateLibrary::Document(std::string_view path) {
    auto found = _parsed.find(path);
    if (found == _parsed.end()) {
        const std::string file = FileOf(path);
        XmlElement document;
        try {
            document = LoadXml(_root / file, file);
        } catch (const XmlError& error) {
            throw TemplateError(error.what());
        }
        if (document.name != "template") Fail(file, document.line, "a template file holds a <template>");
        // Other code takes children.front() without asking, and relies on this check for it.
        if (document.children.size() != 1 || document.children.front().name != "object") {
            Fail(file, document.line, "a template holds exactly one <object>");
        }
        // Only a document that passed the checks is stored; after a failure the next call reads
        // the file again.
        found = _parsed.emplace(std::string(path), std::make_shared<XmlElement>(std::move(document))).first;
    }
    return found->second;
}

GameObject& TemplateLibrary::Make(std::string_view path, GameObject* parent, Scene* scene, bool runHooks) {
    const auto document = Document(path);
    Build build{*this, runHooks};
    // The template itself is the first in the chain, so one that includes itself directly is
    // caught at once.
    build.including.emplace_back(path);
    return build.Tree(TemplateOrigin{document, &document->children.front(), FileOf(path)}, parent, scene);
}

// Builds a new object from the recorded template; changes made to the original since then are not
// carried over. The recorded document is used even after Forget, while the theme is the current
// one and nested includes are fetched through Document again.
GameObject& TemplateLibrary::Clone(const GameObject& original, GameObject& parent) {
    if (!original.Origin()) throw TemplateError(fmt::format("{} was not made from a template", original.Path()));
    Build build{*this};
    return build.Tree(*original.Origin(), &parent, nullptr);
}

GameObject& TemplateLibrary::Instantiate(std::string_view path, GameObject& parent) {
    return Make(path, &parent, nullptr);
}

GameObject& TemplateLibrary::Instantiate(std::string_view path, Scene& scene) { return Make(path, nullptr, &scene); }

std::vector<std::string> TemplateLibrary::CheckAll(Scene& scratch, std::string_view folder) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_root / folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        // With the root "data", the file "data/ui/menu.xml" becomes "ui/menu", the form Make and
        // includes use.
        std::string relative = entry.path().lexically_relative(_root).replace_extension().generic_string();
        // The loaded theme may lie in the same folder and would fail as a template.
        if (_theme && _theme->file == relative + ".xml") continue;
        paths.push_back(std::move(relative));
    }
    // Directory order is unspecified; sorting keeps the list of errors the same from run to run.
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> errors;
    for (const auto& path : paths) {
        try {
            // Each tree is destroyed before the next is built. Building stops at its first error,
            // so a template adds at most one message; exceptions of other types end the whole
            // check.
            Make(path, nullptr, &scratch, false).DestroyNow();
        } catch (const TemplateError& error) {
            errors.emplace_back(error.what());
        }
    }
    return errors;
}

std::vector<float> TemplateLibrary::TextSizes() const {
    std::vector<float> sizes;
    if (!_theme) return sizes;
    for (const auto& [name, value] : _theme->sizes) {
        const std::string_view text = Trim(value);
        float size = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        // A size entry may hold several numbers, such as "4 8". Those stop short of the end and
        // are left out, as are zero and negative ones. The sizes come in the order of their entry
        // names, and equal ones are repeated.
        if (error == std::errc() && end == text.data() + text.size() && size > 0.0f) sizes.push_back(size);
    }
    return sizes;
}

// The first template must exist and be well formed, or Document throws. Templates it leads to are
// followed only if their file is there, but a malformed one among them throws as well.
std::vector<std::string> TemplateLibrary::NamesIn(std::string_view path, ResourceKind kind) {
    // The scan makes each component to read its fields; made only for that, they must not take the seeds of the
    // components a scene builds later.
    const SeedsSetAside aside;
    Scan scan{*this, kind, {}, {}};
    scan.Template(std::string(path));
    // A member of a local is not moved implicitly on return; without the move the list would be
    // copied.
    return std::move(scan.names);
}

// Later builds read the files anew. Objects already made still hold the documents they came from,
// and the theme and the resolvers stay.
void TemplateLibrary::Forget() { _parsed.clear(); }

}  // namespace Vorn::Engine
