#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace Vorn {
namespace {

// The schema is one file that two sections share, and a conflict resolved by hand in it can drop a record that no
// code names, which no build would notice.
TEST(Schema, HoldsEveryRecordAndTheHeader) {
    const auto here = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::ifstream schema(here / "test_data/../schema/game.sproto");
    ASSERT_TRUE(schema) << "the schema is not where the tests expect it";

    const std::regex opensRecord(R"(^\s*\.\w+\s*\{)");
    bool inRecords = false;
    int records = 0;
    for (std::string line; std::getline(schema, line);) {
        if (line == "# Records") inRecords = true;
        if (line == "# -- records end --") break;
        if (inRecords && std::regex_search(line, opensRecord)) ++records;
    }
    // 9 of them are the quest tables that ship with the client.
    EXPECT_EQ(records, 112 + 1 + 9);
}

}  // namespace
}  // namespace Vorn
