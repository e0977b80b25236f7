/*
 * Tests IniFile, an in-memory view of one INI file. Write, DeleteKey and DeleteSection only mark
 * unsaved changes, and Flush writes a new file and renames it over the old one. The tests check
 * that a flush with nothing changed leaves the disk alone, that names and values the line format
 * cannot hold are refused with no effect, and that a failed flush reports the system's error text
 * and keeps the change for the next try. They also check that another program's edits are read
 * back and merged under ours, that the recheck interval decides how long reads trust the cache,
 * and that links and read-only files are kept as they are.
 */
#include "platform/profile/ini_file.h"

#include "profile_environment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::IniFile;
using profile_test::FileNamesIn;
using profile_test::ReadText;
using profile_test::ReplaceAsAnotherProgram;
using profile_test::WriteText;

namespace {

// A zero recheck interval makes every Read look at the disk again, so a file replaced by another
// program shows at once; no clock is supplied.
IniFile::Options CheckEveryTime() { return {.recheckInterval = std::chrono::nanoseconds(0), .clock = {}}; }

// Gives a placeholder for an absent key, so a single EXPECT_EQ covers both present and missing
// values.
std::string ValueOf(IniFile& file, std::string_view section, std::string_view key)
{
    std::optional<std::string_view> value = file.Read(section, key);
    return value ? std::string(*value) : std::string("<missing>");
}

TEST(IniFileTest, WritesWaitForAFlushWhichReplacesTheFileAtomicallyInNewFolders)
{
    profile_test::TemporaryFolder folder;
    // Neither folder exists yet, so the flush must create both.
    std::string path = folder / "nested/deeper/Quillet.ini";
    IniFile file(path, CheckEveryTime());

    EXPECT_TRUE(file.Write("Hotkeys", "1", "262257"));
    EXPECT_TRUE(file.HasUnsavedChanges());
    EXPECT_FALSE(std::filesystem::exists(path));

    ProfileFlushResult result = file.Flush();
    EXPECT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.path, path);
    EXPECT_FALSE(file.HasUnsavedChanges());
    EXPECT_EQ(ReadText(path), "[Hotkeys]\n1=262257\n");

    // A file rewritten in place keeps its inode number, so a changed st_ino shows that a new file
    // was renamed into place.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    file.Write("Hotkeys", "2", "118");
    ASSERT_TRUE(file.Flush().ok);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file renamed over the old one";
    // Only the final file is left in the folder, with no temporary file beside it.
    EXPECT_EQ(FileNamesIn(folder.Path() / "nested/deeper"), std::vector<std::string>{"Quillet.ini"});
}

TEST(IniFileTest, AFlushWithNothingChangedLeavesTheDiskAlone)
{
    profile_test::TemporaryFolder folder;
    std::string path = folder / "Quillet.ini";
    IniFile file(path, CheckEveryTime());
    // Deleting from a file that does not exist still reports success.
    EXPECT_TRUE(file.DeleteSection("Hotkeys"));
    EXPECT_TRUE(file.Flush().ok);
    EXPECT_FALSE(std::filesystem::exists(path)) << "deleting from a missing file creates nothing";

    // The file spells the value with spaces around '=', quotes and a trailing space, yet it reads
    // as "same". Writing "same" therefore counts as no change, and the flush leaves the original
    // text byte for byte.
    WriteText(path, "[S]\nKey = \"same\" \n");
    file.Write("S", "Key", "same");
    EXPECT_FALSE(file.HasUnsavedChanges());
    EXPECT_TRUE(file.Flush().ok);
    EXPECT_EQ(ReadText(path), "[S]\nKey = \"same\" \n");
}

TEST(IniFileTest, RefusesWhatTheFileCannotHoldAndChangesNothing)
{
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Refused inputs are line breaks in values; ']', '=', a leading space or a line break in
    // section names; and '=', a trailing space, a leading '[' or ';', or ']' in keys.
    const Case cases[] = {
        {"S", "Key", "line\nbreak"},  {"S", "Key", "carriage\rreturn"}, {"S", "Key", "\n"},
        {"Sec]tion", "Key", "v"},     {"Sec=tion", "Key", "v"},         {" S", "Key", "v"},
        {"S\n", "Key", "v"},          {"S", "Ke=y", "v"},               {"S", "Key ", "v"},
        {"S", "[Key", "v"},           {"S", ";Key", "v"},               {"S", "Ke]y", "v"},
    };
    profile_test::TemporaryFolder folder;
    std::string path = folder / "Quillet.ini";
    WriteText(path, "[S]\nKey=old\n");
    IniFile file(path, CheckEveryTime());
    for (const Case& item : cases) {
        EXPECT_FALSE(file.Write(item.section, item.key, item.value)) << item.section << "/" << item.key;
    }
    // Deletes that use refused names also return false, so nothing becomes pending and the file
    // stays identical.
    EXPECT_FALSE(file.DeleteKey("S", "Key "));
    EXPECT_FALSE(file.DeleteSection("S]"));
    EXPECT_FALSE(file.HasUnsavedChanges());
    EXPECT_EQ(ValueOf(file, "S", "Key"), "old");
    EXPECT_TRUE(file.Flush().ok);
    EXPECT_EQ(ReadText(path), "[S]\nKey=old\n");
}

TEST(IniFileTest, AFailedFlushReportsWhyAndKeepsTheChangeForTheNextFlush)
{
    profile_test::TemporaryFolder folder;
    // A regular file where the folder should be stops the write for root as well.
    std::string blocker = folder / "config";
    WriteText(blocker, "not a folder");
    // The path runs through a regular file, so creating the folders fails with ENOTDIR, and its
    // strerror text becomes the reason.
    std::string path = blocker + "/Orvantic/Quillet.ini";
    IniFile file(path, CheckEveryTime());
    file.Write("Hotkeys", "1", "118");

    ProfileFlushResult failed = file.Flush();
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.path, path);
    EXPECT_EQ(failed.reason, "Not a directory");
    EXPECT_TRUE(file.HasUnsavedChanges());
    EXPECT_EQ(ValueOf(file, "Hotkeys", "1"), "118");

    // Once the blocker is gone, the change kept from the failed flush is written without a new
    // Write.
    std::filesystem::remove(blocker);
    ProfileFlushResult retried = file.Flush();
    EXPECT_TRUE(retried.ok) << retried.reason;
    EXPECT_EQ(ReadText(path), "[Hotkeys]\n1=118\n");
}

TEST(IniFileTest, AFileThatCannotBeReadIsNeverOverwritten)
{
    // Both stop root too: a folder in the file's place, and a link that points at itself.
    struct Case {
        bool folder;
        std::string reason;
    };
    // The reasons are the strerror texts for EISDIR and ELOOP.
    const Case cases[] = {{true, "Is a directory"}, {false, "Too many levels of symbolic links"}};
    for (const Case& item : cases) {
        profile_test::TemporaryFolder folder;
        std::string path = folder / "Quillet.ini";
        if (item.folder) {
            std::filesystem::create_directory(path);
        } else {
            // The relative target is resolved in the link's own folder, so the link names itself
            // and resolving it loops.
            std::filesystem::create_symlink("Quillet.ini", path);
        }
        IniFile file(path, CheckEveryTime());

        // An unreadable file reads as a missing key, but Write still accepts the change; only the
        // flush fails.
        EXPECT_EQ(ValueOf(file, "S", "Key"), "<missing>");
        EXPECT_TRUE(file.Write("S", "Key", "value"));
        ProfileFlushResult result = file.Flush();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, item.reason);
        EXPECT_TRUE(file.HasUnsavedChanges());
        // After the failed flush the folder or link is still in place, untouched.
        EXPECT_EQ(item.folder, std::filesystem::is_directory(std::filesystem::symlink_status(path)));
        EXPECT_EQ(!item.folder, std::filesystem::is_symlink(path));
        EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::string>{"Quillet.ini"}) << "no temporary file left";
    }
}

TEST(IniFileTest, AnotherProgramsEditsSurviveOurWritesFlushedOrNot)
{
    profile_test::TemporaryFolder folder;
    std::string path = folder / "Quillet.ini";
    IniFile file(path, CheckEveryTime());
    file.Write("Ours", "A", "1");
    ASSERT_TRUE(file.Flush().ok);

    // Between two of our flushed writes.
    ReplaceAsAnotherProgram(path, "; their comment\n[Ours]\nA=1\n[Theirs]\nB=2\n");
    // Because of CheckEveryTime, the read sees their section without waiting.
    EXPECT_EQ(ValueOf(file, "Theirs", "B"), "2");
    file.Write("Ours", "C", "3");
    ASSERT_TRUE(file.Flush().ok);
    // Their comment and section survive, and C joins our existing section after A.
    EXPECT_EQ(ReadText(path), "; their comment\n[Ours]\nA=1\nC=3\n[Theirs]\nB=2\n");

    // While we hold unflushed changes: theirs is read again and ours go on top, in order.
    file.Write("Ours", "D", "4");
    // The delete and the write are replayed in order on the freshly read file. Their E=5 goes with
    // the section delete, only B=ours now remains, and A keeps their value because we have not
    // written A since.
    file.DeleteSection("Theirs");
    file.Write("Theirs", "B", "ours now");
    ReplaceAsAnotherProgram(path, "[Ours]\nA=changed by them\nC=3\n[Theirs]\nB=2\nE=5\n");
    file.Write("Ours", "F", "6");
    ASSERT_TRUE(file.Flush().ok);
    EXPECT_EQ(ReadText(path), "[Ours]\nA=changed by them\nC=3\nD=4\nF=6\n[Theirs]\nB=ours now\n");
}

TEST(IniFileTest, ReadsWithinTheRecheckIntervalTrustTheCacheButAFlushAlwaysLooks)
{
    profile_test::TemporaryFolder folder;
    std::string path = folder / "Quillet.ini";
    WriteText(path, "[S]\nKey=old\n");
    // A fake clock that moves only when the test adds to now.
    auto now = std::chrono::steady_clock::time_point{};
    IniFile file(path, {.recheckInterval = std::chrono::milliseconds(5), .clock = [&now] { return now; }});

    EXPECT_EQ(ValueOf(file, "S", "Key"), "old");
    ReplaceAsAnotherProgram(path, "[S]\nKey=new\nTheirs=1\n");
    // At 4 ms the 5 ms interval has not passed since the read at time zero, so the cached "old"
    // comes back; at 5 ms the file is read again.
    now += std::chrono::milliseconds(4);
    EXPECT_EQ(ValueOf(file, "S", "Key"), "old");
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(ValueOf(file, "S", "Key"), "new");

    // The clock does not move here, yet the flush picks up Theirs=2, so a flush rereads the file
    // whatever the interval.
    ReplaceAsAnotherProgram(path, "[S]\nKey=new\nTheirs=2\n");
    file.Write("S", "Ours", "1");
    ASSERT_TRUE(file.Flush().ok);
    EXPECT_EQ(ReadText(path), "[S]\nKey=new\nTheirs=2\nOurs=1\n");
}

TEST(IniFileTest, ASymbolicLinkIsFollowedAndKeptWhetherOrNotItsTargetExists)
{
    struct Case {
        const char* name;
        const char* linkText;     // what the link holds, relative to the folder
        const char* target;       // the file it ends at, relative to the folder
        const char* targetText;   // nullptr: no file there yet
        const char* expected;
    };
    const Case cases[] = {
        {"to a file", "real.ini", "real.ini", "[S]\nKey=old\n", "[S]\nKey=new\n"},
        {"dangling", "real.ini", "real.ini", nullptr, "[S]\nKey=new\n"},
        {"dangling, into a folder not made yet", "sub/real.ini", "sub/real.ini", nullptr, "[S]\nKey=new\n"},
        {"to another link", "middle.ini", "real.ini", "[S]\nKey=old\n", "[S]\nKey=new\n"},
    };
    for (const Case& item : cases) {
        profile_test::TemporaryFolder folder;
        std::string link = folder / "Quillet.ini";
        std::filesystem::create_symlink(item.linkText, link);
        // Only this case chains two links: Quillet.ini to middle.ini, then to an absolute path of
        // real.ini.
        if (std::string(item.linkText) == "middle.ini") {
            std::filesystem::create_symlink(folder / "real.ini", folder / "middle.ini");
        }
        if (item.targetText != nullptr) {
            WriteText(folder / item.target, item.targetText);
        }
        IniFile file(link, CheckEveryTime());
        file.Write("S", "Key", "new");
        // The flush writes through to the final target, creating "sub" in the third case, and
        // Quillet.ini stays a link.
        ProfileFlushResult result = file.Flush();
        ASSERT_TRUE(result.ok) << item.name << ": " << result.reason;
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << item.name;
        EXPECT_EQ(ReadText(folder / item.target), item.expected) << item.name;
    }
}

TEST(IniFileTest, AReadOnlyFileIsNotReplacedAndTheFlushSaysWhy)
{
    profile_test::TemporaryFolder folder;
    std::string path = folder / "Quillet.ini";
    WriteText(path, "[S]\nKey=old\n");
    // All write bits are cleared, so opening the file for writing is refused with EACCES.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    IniFile file(path, CheckEveryTime());
    file.Write("S", "Key", "new");
    ProfileFlushResult result = file.Flush();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "Permission denied");
    EXPECT_TRUE(file.HasUnsavedChanges());
    EXPECT_EQ(ReadText(path), "[S]\nKey=old\n");
    // The failed flush adds no owner write permission back.
    EXPECT_EQ((std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write),
              std::filesystem::perms::none);
}

}  // namespace
