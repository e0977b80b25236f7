/*
 * Tests the private profile functions GetPrivateProfileStringA, WritePrivateProfileStringA and the
 * flush calls, working on files in the test's own configuration folder set up by
 * ProfileEnvironmentTest. They check how a file name turns into a path, that writes wait for a
 * flush, and how null arguments become deletes, defaults or failures. They also check how a result
 * is cut to fit the caller's buffer without splitting a multi-byte character.
 */
#include "platform/profile/private_profile.h"

#include "profile_environment.h"

#include <gtest/gtest.h>

#include <cstring>

using profile_test::ReadText;
using profile_test::WriteText;

namespace {

class PrivateProfileTest : public profile_test::ProfileEnvironmentTest {
protected:
    // A bare file name resolves into the vendor folder, so this is where the hotkey file lands.
    std::string HotkeyFile() const { return VendorFolder() + "/Quillet.ini"; }
};

TEST_F(PrivateProfileTest, ANameWithoutASlashLivesInTheVendorFolderOfTheConfigFolder)
{
    struct Case {
        const char* configHome;  // null: unset
        const char* home;
        std::string windowsDirectory;
    };
    std::string configHome = Folder().Path().string();
    // An absolute XDG_CONFIG_HOME is used as it is. When it is unset, empty or relative, the path
    // falls back to HOME plus ".config", and a trailing slash on HOME gives no double slash.
    const Case cases[] = {
        {configHome.c_str(), "/home/someone", configHome + "/Orvantic"},
        {nullptr, "/home/someone", "/home/someone/.config/Orvantic"},
        {"", "/home/someone/", "/home/someone/.config/Orvantic"},
        {"relative/config", "/home/someone", "/home/someone/.config/Orvantic"},
    };
    for (const Case& item : cases) {
        if (item.configHome != nullptr) {
            ::setenv("XDG_CONFIG_HOME", item.configHome, 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        ::setenv("HOME", item.home, 1);
        EXPECT_EQ(GetWindowsDirectoryPath(), item.windowsDirectory);
        EXPECT_EQ(platform::PrivateProfilePath("Quillet.ini"), item.windowsDirectory + "/Quillet.ini");
    }
    // An absolute name is normalised lexically: ".." removes "etc", and "//" collapses to one
    // slash.
    EXPECT_EQ(platform::PrivateProfilePath("/etc/../tmp//x.ini"), "/tmp/x.ini");
    // A name containing a slash is taken relative to the current directory, not the configuration
    // folder.
    EXPECT_EQ(platform::PrivateProfilePath("sub/x.ini"), (std::filesystem::current_path() / "sub/x.ini").string());
}

TEST_F(PrivateProfileTest, ABareNameFollowsTheConfigFolderWhenItChanges)
{
    std::string first = Folder() / "first";
    std::string second = Folder() / "second";
    ::setenv("XDG_CONFIG_HOME", first.c_str(), 1);
    // The bare name is resolved on each call. After XDG_CONFIG_HOME moves, the read misses the
    // first file and the second write starts a separate file; FlushAll then writes both.
    ASSERT_TRUE(WritePrivateProfileStringA("S", "K", "1", "Quillet.ini"));
    ::setenv("XDG_CONFIG_HOME", second.c_str(), 1);
    EXPECT_EQ(GetPrivateProfileString("S", "K", "none", "Quillet.ini"), "none");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "K", "2", "Quillet.ini"));
    ASSERT_TRUE(FlushAllPrivateProfiles().ok);
    EXPECT_EQ(ReadText(first + "/Orvantic/Quillet.ini"), "[S]\nK=1\n");
    EXPECT_EQ(ReadText(second + "/Orvantic/Quillet.ini"), "[S]\nK=2\n");
}

TEST_F(PrivateProfileTest, CopiesAtMostSizeMinusOneBytesWithoutCuttingACharacter)
{
    struct Case {
        std::string value;
        DWORD size;
        std::string expected;
    };
    const std::string longValue(400, 'x');
    // At most size minus one bytes fit before the NUL. For example, size 5 leaves 4 bytes: "ab"
    // takes 2, and the next character needs 4, so the copy stops at "ab". At size 1 only the NUL
    // fits.
    const Case cases[] = {
        {longValue, 300, std::string(299, 'x')},
        {"123456789012345678901234", 20, "1234567890123456789"},
        {"short", 300, "short"},
        {"abc", 3, "ab"},
        {"abc", 1, ""},
        {"a\xC3\xA9", 3, "a"},                           // 2-byte character needs 2 bytes
        {"a\xC3\xA9", 4, "a\xC3\xA9"},                   // ... and gets them
        {"\xE6\x97\xA5\xE6\x9C\xAC", 5, "\xE6\x97\xA5"}, // 3-byte characters
        {"ab\xF0\x9F\x98\x80", 5, "ab"},                 // 4-byte character
        {"ab\xF0\x9F\x98\x80", 7, "ab\xF0\x9F\x98\x80"},
        {"ab\xA9", 3, "ab"},                            // a stray byte is not part of "b"
        {"a\xE6\x97z", 3, "a\xE6"},                     // nor is a lead byte cut short
        {"a\xC0\x80", 3, "a\xC0"},                      // an overlong form is two stray bytes
        {"a\xC3\xA9\xA9", 4, "a\xC3\xA9"},              // a whole character before a stray byte
        {"\x80\x80\x80\x80\x80", 3, "\x80\x80"},         // not UTF-8: cut as bytes
    };
    for (const Case& item : cases) {
        ASSERT_TRUE(WritePrivateProfileStringA("262257", "Name", item.value.c_str(), "Quillet.ini"));
        char buffer[512];
        // Filling with '#' shows that a NUL is written right after the copied bytes; otherwise
        // std::string(buffer) would read on into the fill.
        std::memset(buffer, '#', sizeof buffer);
        DWORD copied = GetPrivateProfileStringA("262257", "Name", "", buffer, item.size, "Quillet.ini");
        EXPECT_EQ(std::string(buffer), item.expected) << "size " << item.size;
        // The returned count is the bytes copied, not counting the NUL.
        EXPECT_EQ(copied, item.expected.size());

        // The default is cut the same way.
        copied = GetPrivateProfileStringA("262257", "Missing", item.value.c_str(), buffer, item.size, "Quillet.ini");
        EXPECT_EQ(std::string(buffer), item.expected);
    }
    // Only the copy is cut; the stored value keeps all five bytes.
    EXPECT_EQ(GetPrivateProfileString("262257", "Name", "", "Quillet.ini"), "\x80\x80\x80\x80\x80");
}

TEST_F(PrivateProfileTest, NullArgumentsAreHandledWithoutHarm)
{
    char buffer[8] = "garbage";
    // A null section returns 0 and still leaves an empty string in the buffer.
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, "Key", "default", buffer, sizeof buffer, "Quillet.ini"), 0U);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetPrivateProfileStringA("S", "Key", nullptr, buffer, sizeof buffer, "Quillet.ini"), 0U);
    EXPECT_EQ(GetPrivateProfileStringA("S", "Key", "default", nullptr, 8, "Quillet.ini"), 0U);
    // With a null file name the default is copied: "default" is 7 bytes, which fit in 8 with the
    // NUL.
    EXPECT_EQ(GetPrivateProfileStringA("S", "Key", "default", buffer, sizeof buffer, nullptr), 7U);
    EXPECT_EQ(WritePrivateProfileStringA(nullptr, "Key", "v", "Quillet.ini"), FALSE);
    EXPECT_EQ(WritePrivateProfileStringA("S", "Key", "v", nullptr), FALSE);
    EXPECT_EQ(WritePrivateProfileStringA("S", "Key", "v", ""), FALSE);
    EXPECT_FALSE(FlushPrivateProfile(nullptr).ok);
}

TEST_F(PrivateProfileTest, NullValueDeletesAKeyNullKeyDeletesASectionAndAllNullFlushes)
{
    WriteText(HotkeyFile(), "");
    std::filesystem::create_directories(VendorFolder());
    WriteText(HotkeyFile(), "; mine\n[Hotkeys]\n1=118\n2=262257\n[118]\nName=Seven\n[262257]\nName=Alt F2\n");

    // A null value deletes one key, and a null key deletes the whole section. Both stay pending
    // until a flush.
    EXPECT_EQ(WritePrivateProfileStringA("Hotkeys", "2", nullptr, "Quillet.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileStringA("262257", nullptr, nullptr, "Quillet.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileStringA("118", "Target", "/usr/bin/seven", "Quillet.ini"), TRUE);
    EXPECT_EQ(GetPrivateProfileString("262257", "Name", "gone", "Quillet.ini"), "gone");
    EXPECT_EQ(ReadText(HotkeyFile()), "; mine\n[Hotkeys]\n1=118\n2=262257\n[118]\nName=Seven\n[262257]\nName=Alt F2\n")
        << "nothing on disk before the flush";

    // All three null flushes the named file, which keeps the comment and applies the pending steps
    // in order.
    EXPECT_EQ(WritePrivateProfileStringA(nullptr, nullptr, nullptr, "Quillet.ini"), TRUE);
    EXPECT_EQ(ReadText(HotkeyFile()), "; mine\n[Hotkeys]\n1=118\n[118]\nName=Seven\nTarget=/usr/bin/seven\n");
}

TEST_F(PrivateProfileTest, ALineBreakIsRefusedAndTheFileKeepsItsValue)
{
    ASSERT_TRUE(WritePrivateProfileStringA("118", "Parameters", "--one", "Quillet.ini"));
    // The refused value leaves the earlier pending "--one" in place.
    EXPECT_EQ(WritePrivateProfileStringA("118", "Parameters", "--one\n--two", "Quillet.ini"), FALSE);
    EXPECT_TRUE(FlushPrivateProfile("Quillet.ini").ok);
    EXPECT_EQ(ReadText(HotkeyFile()), "[118]\nParameters=--one\n");
}

TEST_F(PrivateProfileTest, FlushAllWritesEveryFileAndReportsTheFirstFailure)
{
    std::string blocked = Folder() / "blocked";
    WriteText(blocked, "a file, not a folder");
    std::string unwritable = blocked + "/x.ini";
    ASSERT_TRUE(WritePrivateProfileStringA("S", "K", "1", "Quillet.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("S", "K", "2", unwritable.c_str()));

    // The unwritable file fails, but Quillet.ini is still written. The result names the failing
    // path and its reason.
    ProfileFlushResult result = FlushAllPrivateProfiles();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.path, unwritable);
    EXPECT_EQ(result.reason, "Not a directory");
    EXPECT_EQ(ReadText(HotkeyFile()), "[S]\nK=1\n");

    std::filesystem::remove(blocked);
    // The change that failed stays pending, so the retry writes it once the blocker is gone.
    EXPECT_TRUE(FlushAllPrivateProfiles().ok);
    EXPECT_EQ(ReadText(unwritable), "[S]\nK=2\n");
}

}  // namespace
