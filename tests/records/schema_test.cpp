#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace Vorn {
namespace {

int RecordsIn(const std::filesystem::path& path) {
    std::ifstream schema(path);
    if (!schema) return -1;
    const std::regex opensRecord(R"(^\s*\.\w+\s*\{)");
    bool inRecords = false;
    int records = 0;
    for (std::string line; std::getline(schema, line);) {
        if (line == "# Records") inRecords = true;
        if (line == "# -- records end --") break;
        if (inRecords && std::regex_search(line, opensRecord)) ++records;
    }
    return records;
}

// The schemas are files that two sections share, and a conflict resolved by hand in one can drop a record that no
// code names, or move one to the wrong file, which no build would notice.
TEST(Schema, EachFileHoldsItsRecords) {
    const auto folder = std::filesystem::canonical("/proc/self/exe").parent_path() / "test_data/../schema";
    // What the game server speaks: its records and the header. Then the content tables, which never travel: the
    // quests and the tutorial's scripts.
    EXPECT_EQ(RecordsIn(folder / "game.sproto"), 112 + 1);
    EXPECT_EQ(RecordsIn(folder / "content.sproto"), 9 + 18);
}

}  // namespace
}  // namespace Vorn
