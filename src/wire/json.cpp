/*
 * Turns records into JSON and back with two field visitors, one for each direction. The record
 * drives both: it calls Visit once per field, and the visitor copies between that field and one
 * JSON object. Nested records start a fresh visitor on the inner object, so each visitor holds the
 * state of a single level. The reader also carries a path, which lets an error deep inside name
 * the exact field. A failed read throws midway and leaves the fields read before it set.
 */
#include "wire/json.h"

#include <ostream>
#include <set>

#include <nlohmann/json.hpp>

#include "wire/field_visitor.h"
#include "wire/wire_error.h"

namespace Vorn::Wire {
namespace {

using Json = nlohmann::ordered_json;

// High half first, two digits per byte, so byte 47 becomes "2f" and no bytes become an empty
// string.
std::string Hex(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// The value 0 to 15, or -1 for any other character. Capitals are accepted too, though Hex writes
// small letters.
int HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

class JsonWriter final : public FieldVisitor {
public:
    static Json Of(const Record& record) {
        JsonWriter writer;
        // The visitor hands out write access too; this one only reads.
        const_cast<Record&>(record).VisitFields(writer);
        // A member is not moved out by a plain return, so without std::move the whole tree would
        // be copied at each nesting level.
        return std::move(writer.object);
    }

    void Visit(const FieldInfo& info, ValueAccess<std::int64_t> field) override { Put(info, field); }
    void Visit(const FieldInfo& info, ValueAccess<bool> field) override { Put(info, field); }
    void Visit(const FieldInfo& info, ValueAccess<double> field) override { Put(info, field); }
    void Visit(const FieldInfo& info, ValueAccess<std::string> field) override { Put(info, field); }
    void Visit(const FieldInfo& info, ValueAccess<std::vector<std::int64_t>> field) override { Put(info, field); }
    void Visit(const FieldInfo& info, ValueAccess<std::vector<std::string>> field) override { Put(info, field); }
    void Visit(const FieldInfo& info, ValueAccess<Bytes> field) override {
        if (field.Present()) {
            object[std::string(info.name)] = Hex(field.Get());
        }
    }
    void Visit(const FieldInfo& info, RecordAccess field) override {
        if (!field.Present()) {
            return;
        }
        // A list may hold null records; they are written as null so that the later elements keep
        // their positions.
        auto of = [](const std::shared_ptr<Record>& record) { return record ? Of(*record) : Json(nullptr); };
        if (info.kind == FieldKind::Record) {
            object[std::string(info.name)] = of(field.At(0));
            return;
        }
        // Lists and maps take the same path, and a present but empty one is written as [], which
        // keeps it apart from an absent one.
        Json list = Json::array();
        for (std::size_t i = 0; i < field.Size(); ++i) {
            list.push_back(of(field.At(i)));
        }
        object[std::string(info.name)] = std::move(list);
    }

private:
    template <typename T>
    void Put(const FieldInfo& info, const ValueAccess<T>& field) {
        if (field.Present()) {
            object[std::string(info.name)] = field.Get();
        }
    }

    // Starts as an object because a default Json is null: a record with no present field must
    // print as {}.
    Json object = Json::object();
};

class JsonReader final : public FieldVisitor {
public:
    // Fills the record from one JSON object. `path` is where that object stands in the whole text,
    // empty at the top, and serves only the error messages.
    static void Into(Record& record, const Json& json, const std::string& path) {
        if (!json.is_object()) {
            throw DecodeError(Where(path) + "expected an object for " + std::string(record.TypeName()));
        }
        JsonReader reader(json, path);
        record.VisitFields(reader);
        // Comparing counts finds unknown names cheaply: if the object has 3 members and the fields
        // found only 2, one is foreign, and only then are the names searched for it. By now the
        // known fields are already stored in the record.
        if (reader.used != json.size()) {
            for (const auto& item : json.items()) {
                if (!reader.known.contains(item.key())) {
                    throw DecodeError(Where(path) + std::string(record.TypeName()) + " has no field " + item.key());
                }
            }
        }
    }

    void Visit(const FieldInfo& info, ValueAccess<std::int64_t> field) override {
        if (const Json* value = Find(info)) {
            field.Set(IntegerOf(*value, Path(info)));
        }
    }
    void Visit(const FieldInfo& info, ValueAccess<bool> field) override {
        if (const Json* value = Find(info)) {
            Expect(value->is_boolean(), info, "a boolean");
            field.Set(value->get<bool>());
        }
    }
    void Visit(const FieldInfo& info, ValueAccess<double> field) override {
        if (const Json* value = Find(info)) {
            // Whole numbers pass as well, so 3 is read as 3.0.
            Expect(value->is_number(), info, "a number");
            field.Set(value->get<double>());
        }
    }
    void Visit(const FieldInfo& info, ValueAccess<std::string> field) override {
        if (const Json* value = Find(info)) {
            Expect(value->is_string(), info, "a string");
            field.Set(value->get<std::string>());
        }
    }
    void Visit(const FieldInfo& info, ValueAccess<Bytes> field) override {
        if (const Json* value = Find(info)) {
            // The type is tested first because get_ref throws an error of the JSON library on
            // anything but a string. The even length keeps text[i + 1] below inside the text.
            Expect(value->is_string() && value->get_ref<const std::string&>().size() % 2 == 0, info,
                   "a string of hexadecimal digit pairs");
            const auto& text = value->get_ref<const std::string&>();
            Bytes bytes;
            for (std::size_t i = 0; i < text.size(); i += 2) {
                const int high = HexDigit(text[i]);
                const int low = HexDigit(text[i + 1]);
                Expect(high >= 0 && low >= 0, info, "a string of hexadecimal digit pairs");
                // For "2f" the digits are 2 and 15, which give 2 * 16 + 15 = 47.
                bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
            }
            field.Set(std::move(bytes));
        }
    }
    void Visit(const FieldInfo& info, ValueAccess<std::vector<std::int64_t>> field) override {
        if (const Json* value = Find(info)) {
            Expect(value->is_array(), info, "a list");
            // Gathered apart and stored at the end, so a bad element leaves the field as it was.
            std::vector<std::int64_t> list;
            for (std::size_t i = 0; i < value->size(); ++i) {
                list.push_back(IntegerOf((*value)[i], Path(info, i)));
            }
            field.Set(std::move(list));
        }
    }
    void Visit(const FieldInfo& info, ValueAccess<std::vector<std::string>> field) override {
        if (const Json* value = Find(info)) {
            Expect(value->is_array(), info, "a list");
            std::vector<std::string> list;
            for (const Json& element : *value) {
                Expect(element.is_string(), info, "a list of strings");
                list.push_back(element.get<std::string>());
            }
            field.Set(std::move(list));
        }
    }
    void Visit(const FieldInfo& info, RecordAccess field) override {
        const Json* value = Find(info);
        if (value == nullptr) {
            return;
        }
        if (info.kind == FieldKind::Record) {
            // The inner record is read completely before it is stored, so a failure inside it
            // leaves this field untouched.
            auto record = field.Make();
            Into(*record, *value, Path(info));
            field.Add(std::move(record));
            return;
        }
        Expect(value->is_array(), info, "a list");
        // Drops what the field held before and makes it present even when the JSON list is empty.
        // Elements are then added one by one, so a failure at the third leaves the first two in
        // place.
        field.Reset();
        for (std::size_t i = 0; i < value->size(); ++i) {
            auto record = field.Make();
            Into(*record, (*value)[i], Path(info, i));
            // Must follow Into: a map takes the key from the record's own fields, which are unset
            // until then.
            field.Add(std::move(record));
        }
    }

private:
    JsonReader(const Json& json, const std::string& path) : json(json), path(path) {}

    static std::string Where(const std::string& path) { return path.empty() ? "" : path + ": "; }

    // The path of a field for messages; together with the index form below it builds texts such as
    // "items[2].name".
    std::string Path(const FieldInfo& info) const {
        return path.empty() ? std::string(info.name) : path + "." + std::string(info.name);
    }
    std::string Path(const FieldInfo& info, std::size_t index) const {
        return Path(info) + "[" + std::to_string(index) + "]";
    }

    // The member for this field, or null if the JSON lacks it. The name is noted as known either
    // way, and `used` counts the hits; Into relies on both, so every Visit has to come through
    // here exactly once. A JSON null counts as found and then fails the type check of its field.
    const Json* Find(const FieldInfo& info) {
        known.emplace(info.name);
        const auto at = json.find(info.name);
        if (at == json.end()) {
            return nullptr;
        }
        ++used;
        return &*at;
    }

    void Expect(bool holds, const FieldInfo& info, const char* expected) const {
        if (!holds) {
            throw DecodeError(Path(info) + ": expected " + expected);
        }
    }

    // The library keeps non-negative literals as unsigned and counts those as integers too, hence
    // two branches: -5 takes the first, 7 the second. 9223372036854775808 is one above the signed
    // range and is refused, as is 1.0, which is a floating-point number.
    static std::int64_t IntegerOf(const Json& value, const std::string& at) {
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            return value.get<std::int64_t>();
        }
        if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT64_MAX) {
            return static_cast<std::int64_t>(value.get<std::uint64_t>());
        }
        throw DecodeError(at + ": expected a 64-bit integer");
    }

    const Json& json;
    std::string path;
    std::set<std::string, std::less<>> known;
    std::size_t used = 0;
};

}  // namespace

void ReadJson(Record& record, std::string_view json) {
    // With exceptions turned off the parser returns a discarded value for bad text, so callers see
    // DecodeError rather than the library's own exception.
    const Json parsed = Json::parse(json, nullptr, false);
    if (parsed.is_discarded()) {
        throw DecodeError("the text is no JSON");
    }
    JsonReader::Into(record, parsed, "");
}

std::string WriteJson(const Record& record, int indent) {
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw,
    // and printing a record should not fail over its content.
    return JsonWriter::Of(record).dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Type name and JSON on a single line, for logs and messages.
std::ostream& operator<<(std::ostream& out, const Record& record) {
    return out << record.TypeName() << ' ' << WriteJson(record);
}

}  // namespace Vorn::Wire
