/*
 * Tests UserProfile, a settings file named from a vendor and an application name and kept in the
 * configuration folder. The tests check typed writes and reads that wait for Flush, quoting that
 * keeps spaces at a value's ends, the parsing rules of GetInt, and how names are turned into
 * single path components.
 */
#include "platform/profile/user_profile.h"

#include "profile_environment.h"

#include <gtest/gtest.h>

#include <climits>

using platform::UserProfile;
using profile_test::ReadText;
using profile_test::WriteText;

namespace {

class UserProfileTest : public profile_test::ProfileEnvironmentTest {};

TEST_F(UserProfileTest, KeepsOneSectionPerProfileSectionInTheApplicationsConfFile)
{
    UserProfile profile("Orvantic", "Quillet!");
    EXPECT_EQ(profile.Path(), VendorFolder() + "/Quillet!.conf");

    EXPECT_TRUE(profile.WriteInt("Settings", "Column0", 120));
    EXPECT_TRUE(profile.WriteInt("Settings", "Offset", -3));
    // Leading and trailing spaces are kept by writing the value in quotes, as the expected text
    // shows.
    EXPECT_TRUE(profile.WriteString("Settings", "Last", " padded "));
    EXPECT_TRUE(profile.WriteString("Window", "State", "max"));
    EXPECT_FALSE(profile.WriteString("Settings", "Bad", "two\nlines"));
    EXPECT_EQ(profile.GetInt("Settings", "Column0", 0), 120);
    EXPECT_EQ(profile.GetString("Settings", "Last", ""), " padded ");
    EXPECT_FALSE(std::filesystem::exists(profile.Path()));

    ProfileFlushResult result = profile.Flush();
    EXPECT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(ReadText(profile.Path()),
              "[Settings]\nColumn0=120\nOffset=-3\nLast=\" padded \"\n[Window]\nState=max\n");

    EXPECT_TRUE(profile.DeleteEntry("Settings", "Offset"));
    EXPECT_TRUE(profile.DeleteSection("Window"));
    EXPECT_TRUE(profile.Flush().ok);
    EXPECT_EQ(ReadText(profile.Path()), "[Settings]\nColumn0=120\nLast=\" padded \"\n");
}

TEST_F(UserProfileTest, GetIntTakesASignedDecimalAndOtherwiseTheDefault)
{
    struct Case {
        const char* text;  // null: entry missing
        int expected;
    };
    // Surrounding spaces and quotes are stripped. 2147483647 still fits, but 2147483648 overflows
    // and yields the default, as do hex, a doubled sign, a sign alone and embedded spaces.
    const Case cases[] = {
        {"42", 42},          {"-7", -7},           {"+5", 5},          {"  12  ", 12},
        {"\"8\"", 8},        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {"2147483648", -1},  {"12abc", -1},        {"abc", -1},        {"", -1},
        {"0x10", -1},        {"+-5", -1},          {"+", -1},          {"1 2", -1},
        {nullptr, -1},
    };
    UserProfile profile("Orvantic", "Quillet!");
    std::filesystem::create_directories(VendorFolder());
    for (const Case& item : cases) {
        WriteText(profile.Path(), item.text != nullptr ? std::string("[S]\nValue=") + item.text + "\n" : "[S]\n");
        // WriteText rewrites the file in place, so the cache is dropped to force the next GetInt
        // to read it again.
        platform::ProfileCache::Instance().DiscardAll({.recheckInterval = {}, .clock = {}});
        EXPECT_EQ(profile.GetInt("S", "Value", -1), item.expected) << (item.text ? item.text : "missing");
    }
}

TEST_F(UserProfileTest, NamesThatAreNotPathComponentsStayInsideTheConfigFolder)
{
    UserProfile profile("../Company", "a/b");
    // Each '/' becomes '_', and a name that is exactly "." or ".." gets a leading '_', so both
    // parts stay single components.
    EXPECT_EQ(profile.Path(), Folder() / ".._Company/a_b.conf");
    UserProfile dots("..", ".");
    EXPECT_EQ(dots.Path(), Folder() / "_../_..conf");
}

}  // namespace
