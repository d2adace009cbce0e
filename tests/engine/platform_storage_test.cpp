/*
 * Tests preferences and file helpers on real files in a temporary data folder. Most tests write a
 * file, through Preferences or byte by byte, open it with a new Preferences object as a restart
 * would, and compare what survives. The fixture also listens to the log, so a test can demand that
 * damage is reported exactly once and that healthy files cause no complaint.
 */
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"

namespace Vorn::Engine {
namespace {

class Storage : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together make the folder unique, so tests run in parallel by
        // several processes do not touch each other's files.
        folder =
            std::filesystem::temp_directory_path() / ("platform_storage_" + std::to_string(getpid()) + "_" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Files::SetDataFolder(folder);
        // Collects messages of every level but Info. The lambda holds this, so TearDown must
        // remove the listener before the fixture is destroyed.
        listener = Log::AddListener([this](const LogEntry& entry) {
            if (entry.level != LogLevel::Info) complaints.push_back(entry.message);
        });
    }
    void TearDown() override {
        Log::RemoveListener(listener);
        Files::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }

    void Write(const std::filesystem::path& path, std::string_view bytes) {
        // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of
        // the statement, so the file is complete before the next line reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path folder;
    std::vector<std::string> complaints;
    int listener = 0;
};

TEST_F(Storage, PreferencesKeepEachKindAcrossARestart) {
    const std::filesystem::path file = folder / "prefs";
    {
        Preferences preferences(file);
        preferences.SetString("user_set_lang", "zh_cn");
        preferences.SetInt("global_music", 0);
        preferences.SetFloat("volume", 0.1f);
        // Tab and line break also separate key, value and entry in the file, and the backslash is
        // there to catch faulty escaping. All of them must come back unchanged in both key and
        // value.
        preferences.SetString("odd\tkey\n", "line one\nline two\\ and a tab\t");
        preferences.SetInt("gone", 7);
        preferences.DeleteKey("gone");
        EXPECT_TRUE(preferences.Save());
    }
    // Saving must leave no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.tmp"));
    Preferences again(file);
    EXPECT_EQ(again.GetString("user_set_lang"), "zh_cn");
    EXPECT_TRUE(again.HasKey("global_music"));
    EXPECT_EQ(again.GetInt("global_music", 1), 0);
    // Compared exactly, not nearly: the text in the file has to carry enough digits to give back
    // the same float.
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetString("odd\tkey\n"), "line one\nline two\\ and a tab\t");
    EXPECT_FALSE(again.HasKey("gone"));
    // Another kind than the one stored answers the fallback.
    EXPECT_EQ(again.GetInt("user_set_lang", -1), -1);
    EXPECT_EQ(again.GetString("global_music", "none"), "none");
    EXPECT_TRUE(complaints.empty());
}

TEST_F(Storage, AnUnreadablePreferenceFileIsSetAsideNeverOverwritten) {
    const std::filesystem::path file = folder / "prefs";
    // The plain name is already taken, so the three broken files must go to .1, .2 and .3 and
    // leave this one as it is.
    Write(folder / "prefs.unreadable", "an older casualty");
    // A wrong heading, a number that is not one, and a last entry cut off before its line end.
    // Each is refused on opening, and the object then starts without the key and can still save.
    for (std::string_view broken :
         {"not the format\n", "vorn preferences 1\ni count\tseven\n", "vorn preferences 1\ns key\tno line end"}) {
        Write(file, broken);
        Preferences preferences(file);
        EXPECT_FALSE(preferences.HasKey("count"));
        preferences.SetInt("count", 1);
        EXPECT_TRUE(preferences.Save());
    }
    EXPECT_EQ(Files::ReadText(folder / "prefs.unreadable"), "an older casualty");
    EXPECT_EQ(Files::ReadText(folder / "prefs.unreadable.1"), "not the format\n");
    EXPECT_EQ(Files::ReadText(folder / "prefs.unreadable.3"), "vorn preferences 1\ns key\tno line end");
    // The last save left a good file. Opening it here adds no complaint, so the count below stays
    // at one for each broken file.
    EXPECT_EQ(Preferences(file).GetInt("count"), 1);
    EXPECT_EQ(complaints.size(), 3u);
}

// Whatever befalls the file, each entry that still reads stays, and the kept-twice identity survives through its
// copy; a damaged copy gives way to a whole file. One warning says what was dropped, and the next save mends both.
TEST_F(Storage, ADamagedPreferenceFileKeepsWhatReadsAndTheIdentityThroughItsCopy) {
    // The copy lies beside the file and guards the keys named in identity, here only user_id. The
    // other keys have no second source, so they are lost when the main file cannot be read.
    const std::filesystem::path file = folder / "prefs", copy = folder / "prefs.copy";
    const std::vector<std::string> identity = {"user_id"};
    // One way to spoil the files: befall does the harm, keepsLanguage says whether the unguarded
    // "lang" survives it, and told is a piece of the warning expected.
    struct Damage {
        const char* what;
        std::function<void()> befall;
        bool keepsLanguage;
        const char* told;
    };
    const auto replace = [&](const std::filesystem::path& path, std::string bytes) {
        // Removes a folder as well as a file, so the bytes can be written whatever stands at the
        // path.
        std::filesystem::remove_all(path);
        Write(path, bytes);
    };
    std::string random(300, '\0');
    // Scattered bytes that are the same on every run, so a failure can be repeated. Each is the
    // low byte of the shifted product: index 0 gives 0, index 1 gives 187.
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 13);
    // The number after "lines dropped" is not a count: one junk line gives 7 while "lang" still
    // reads. It matches the place of the bad line in the file.
    const Damage damages[] = {
        {"a junk line appended", [&] { std::ofstream(file, std::ios::app) << "junk\n"; }, true, "lines dropped: 7"},
        {"a truncated file", [&] { replace(file, Files::ReadText(file).substr(0, 45)); }, true, "lines dropped: 4"},
        {"random bytes", [&] { replace(file, random); }, false, "taken from the copy: user_id"},
        {"a folder in its place",
         [&] {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         },
         false, "taken from the copy: user_id"},
        {"one byte of the identity changed",
         [&] {
             std::string bytes = Files::ReadText(file);
             // Turns u42 into u43, which is just as well formed. The change can be noticed only by
             // checking the content, and the expected answer is still u42, from the copy.
             bytes[bytes.find("u42") + 2] = '3';
             replace(file, bytes);
         },
         true, "taken from the copy: user_id"},
        {"a damaged copy", [&] { replace(copy, random); }, true, "copy of the preferences"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        {
            Preferences preferences(file, identity);
            // Every round starts from the same four entries, whatever the round before left
            // behind.
            preferences.DeleteAll();
            preferences.SetString("lang", "vi");
            preferences.SetString("sound", "on");
            preferences.SetString("user_id", "u42");
            preferences.SetFloat("volume", 0.5f);
            ASSERT_TRUE(preferences.Save());
        }
        // Only what opening the damaged files says may count, not messages from the preparation
        // above.
        complaints.clear();
        damage.befall();
        {
            Preferences damaged(file, identity);
            EXPECT_EQ(damaged.GetString("user_id"), "u42");
            EXPECT_EQ(damaged.GetString("lang"), damage.keepsLanguage ? "vi" : "");
            // Exactly one warning, however much was damaged. ASSERT also guards the index on the
            // next line.
            ASSERT_EQ(complaints.size(), 1u);
            EXPECT_NE(complaints[0].find(damage.told), std::string::npos) << complaints[0];
        }
        complaints.clear();
        // The test calls no Save on the damaged object. By the time it is gone, the files must
        // already be whole again, for this reader has to stay silent.
        Preferences mended(file, identity);
        EXPECT_EQ(mended.GetString("user_id"), "u42");
        // The index is evaluated only when the expectation fails, that is, when there is at least
        // one complaint.
        EXPECT_TRUE(complaints.empty()) << complaints[0];
        // Clears what was set aside so the next round starts fresh. ListFiles leaves out folders,
        // so the one set aside by the folder case needs the separate removal below.
        for (const auto& aside : Files::ListFiles(folder)) {
            if (aside.filename().string().starts_with("prefs.unreadable")) std::filesystem::remove(aside);
        }
        std::filesystem::remove_all(folder / "prefs.unreadable");
    }
}

TEST_F(Storage, PathsFromOutsideStayInsideTheDataFolder) {
    // The path need not exist: nothing has created log/c in this test.
    EXPECT_EQ(Files::InDataFolder("log/c/20240703030405_142"), folder / "log/c/20240703030405_142");
    // A step up at the start, one hidden behind a folder (log/.. is the data folder, the next ..
    // leaves it), and an absolute path.
    for (const char* escaping : {"../prefs", "log/../../etc/passwd", "/etc/passwd"}) {
        EXPECT_THROW(Files::InDataFolder(escaping), FileError) << escaping;
    }
}

TEST_F(Storage, FilesAreListedByNameAndMovesReplaceNothing) {
    Files::CreateFolders(folder / "log/c");
    // Written in reverse, so the sorted result cannot come from the order of creation. The folder
    // log/c must not appear in the list.
    Write(folder / "log/b", "2");
    Write(folder / "log/a", "1");
    EXPECT_EQ(Files::ListFiles(folder / "log"), (std::vector{folder / "log/a", folder / "log/b"}));
    Files::Move(folder / "log/a", folder / "log/c/a");
    Write(folder / "log/a", "again");
    // The target exists by now. The move must fail and leave the earlier "1" there, not "again".
    EXPECT_THROW(Files::Move(folder / "log/a", folder / "log/c/a"), FileError);
    EXPECT_EQ(Files::ReadText(folder / "log/c/a"), "1");
    EXPECT_THROW(Files::ListFiles(folder / "missing"), FileError);
    EXPECT_THROW(Files::ReadText(folder / "missing"), FileError);
}

}  // namespace
}  // namespace Vorn::Engine
