#include <gtest/gtest.h>

#include "protocol/protocol.h"
#include "wire/field_visitor.h"

namespace Vorn {
namespace {

using Wire::FieldInfo;
using Wire::FieldKind;
using Wire::ValueAccess;

// Sets every field of a message, each nested record present and empty, and notes the tags and kinds it met.
class FillEveryField : public Wire::FieldVisitor {
public:
    std::vector<int> tags;
    std::vector<FieldKind> kinds;

    void Visit(const FieldInfo& info, ValueAccess<std::int64_t> field) override { Note(info), field.Set(-info.tag); }
    void Visit(const FieldInfo& info, ValueAccess<bool> field) override { Note(info), field.Set(true); }
    void Visit(const FieldInfo& info, ValueAccess<double> field) override { Note(info), field.Set(1.25); }
    void Visit(const FieldInfo& info, ValueAccess<std::string> field) override { Note(info), field.Set("ä"); }
    void Visit(const FieldInfo& info, ValueAccess<Wire::Bytes> field) override { Note(info), field.Set({0, 255}); }
    void Visit(const FieldInfo& info, ValueAccess<std::vector<std::int64_t>> field) override {
        Note(info), field.Set({1, -(std::int64_t{1} << 40)});
    }
    void Visit(const FieldInfo& info, ValueAccess<std::vector<std::string>> field) override {
        Note(info), field.Set({"a"});
    }
    void Visit(const FieldInfo& info, Wire::RecordAccess field) override { Note(info), field.Add(field.Make()); }

private:
    void Note(const FieldInfo& info) {
        tags.push_back(info.tag);
        kinds.push_back(info.kind);
    }
};

struct Filled {
    std::shared_ptr<Wire::Record> message;
    Wire::Bytes bytes;
    FillEveryField fields;
};

Filled Fill(Protocol::Maker make) {
    Filled filled{make(), {}, {}};
    filled.message->VisitFields(filled.fields);
    filled.bytes = filled.message->EncodeToBytes();
    return filled;
}

// Tags run from 0 without a gap, no message carries a decimal, a map or a list of texts, and every message with
// all its fields set comes back through the table as its own type and bytes.
TEST(MessageLayout, EveryMessageFollowsTheMessagePattern) {
    const auto& table = Protocol::Instance();
    for (const auto& entry : table.Entries()) {
        const auto check = [&](const Filled& filled, const std::shared_ptr<Wire::Record>& decoded) {
            const auto name = filled.message->TypeName();
            for (std::size_t i = 0; i < filled.fields.tags.size(); ++i) {
                EXPECT_EQ(filled.fields.tags[i], static_cast<int>(i)) << name;
                const auto kind = filled.fields.kinds[i];
                EXPECT_TRUE(kind != FieldKind::Decimal && kind != FieldKind::RecordMap && kind != FieldKind::StringList)
                    << name << " field " << i;
            }
            ASSERT_NE(decoded, nullptr) << name;
            EXPECT_EQ(decoded->TypeName(), name);
            EXPECT_EQ(decoded->EncodeToBytes(), filled.bytes) << name;
        };

        const auto request = Fill(entry.makeRequest);
        check(request, table.DecodeRequest(entry.tag, request.bytes, 0));
        if (entry.hasResponse) {
            const auto response = Fill(entry.makeResponse);
            check(response, table.ResponseDecoder(entry.tag)(response.bytes, 0));
        }
    }
}

}  // namespace
}  // namespace Vorn
