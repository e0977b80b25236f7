/*
 * Checks IniDocument, which parses text with Parse, looks values up with FindValue, edits them
 * with SetValue, DeleteKey and DeleteSection, and writes the text back with Serialize. Reading
 * matches section and key names regardless of case and surrounding blanks, and the first match
 * wins when names repeat. Writing must leave every untouched line byte for byte as it was,
 * including its own line ending, a byte order mark and a missing final line break. Values must be
 * quoted so that they read back exactly. Several tests run once with LF text and once with CR LF
 * text made by WithCrLf.
 */
#include "platform/profile/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::IniDocument;

namespace {

// Puts a CR before every LF, so a text with n line breaks grows by n bytes. An existing CR LF
// would become CR CR LF, so the inputs use LF only.
std::string WithCrLf(const std::string& text)
{
    std::string converted;
    for (char character : text) {
        if (character == '\n') {
            converted += '\r';
        }
        converted += character;
    }
    return converted;
}

// The text covers trimming, quoting, empty values, a comment, a key repeated in other case, and a
// section whose header appears twice.
const std::string kReadingRulesFile =
    "[Section]\n"
    "Plain=value\n"
    "Padded =   spaced value   \n"
    "Quoted=\"quoted value\"\n"
    "QuotedPadded=  \" keep inner blanks \"  \n"
    "LoneQuote=\"abc\n"
    "TrailingQuote=abc\"\n"
    "OnlyQuote=\"\n"
    "Empty=\n"
    "Tabbed=\tvalue\t\n"
    "Equals=a=b\n"
    "; Comment=not a key\n"
    "  Indented = yes\n"
    "Twice=first\n"
    "twice=second\n"
    "[ Spaced Section ]\n"
    "key=1\n"
    "[Other]\n"
    "Plain=other\n"
    "[Section]\n"
    "Later=from the second header\n";

TEST(IniDocumentTest, ReadsValuesByTheClassicRulesWithEitherLineEnding)
{
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    };
    // Spaces and tabs are trimmed. One pair of quotes is removed only when both ends have one, so
    // a lone quote stays. A repeated key keeps its first value, and the second [Section] header
    // adds keys to the same section.
    const Case cases[] = {
        {"Section", "Plain", "value"},
        {"sEcTiOn", "PLAIN", "value"},
        {" Section ", "\tPlain ", "value"},
        {"Section", "Padded", "spaced value"},
        {"Section", "Quoted", "quoted value"},
        {"Section", "QuotedPadded", " keep inner blanks "},
        {"Section", "LoneQuote", "\"abc"},
        {"Section", "TrailingQuote", "abc\""},
        {"Section", "OnlyQuote", "\""},
        {"Section", "Empty", ""},
        {"Section", "Tabbed", "value"},
        {"Section", "Equals", "a=b"},
        {"Section", "; Comment", std::nullopt},
        {"Section", "Indented", "yes"},
        {"Section", "Twice", "first"},
        {"Section", "Later", "from the second header"},
        {"Spaced Section", "key", "1"},
        {"Other", "Plain", "other"},
        {"Section", "Missing", std::nullopt},
        {"Missing", "Plain", std::nullopt},
    };
    for (const std::string& text : {kReadingRulesFile, WithCrLf(kReadingRulesFile)}) {
        IniDocument document;
        document.Parse(text);
        for (const Case& item : cases) {
            std::optional<std::string_view> found = document.FindValue(item.section, item.key);
            // The found view is copied into a string so that it can be compared with the optional
            // expected value.
            std::optional<std::string> value = found ? std::optional<std::string>(*found) : std::nullopt;
            EXPECT_EQ(value, item.expected) << item.section << " / " << item.key;
        }
    }
}

TEST(IniDocumentTest, WrittenValuesReadBackExactlyAndPlainOnesAreWrittenAsTheyAre)
{
    struct Case {
        std::string value;
        std::string line;
    };
    // A value with leading or trailing blanks, or one that starts and ends with a quote, is
    // wrapped in one more pair of quotes, so reading strips only that pair. A single quote, a
    // quote at one end only, and inner quotes are written as they stand.
    const Case cases[] = {
        {"", "Key="},
        {"plain text", "Key=plain text"},
        {" leading", "Key=\" leading\""},
        {"trailing ", "Key=\"trailing \""},
        {"\tboth\t", "Key=\"\tboth\t\""},
        {"\"my file.txt\"", "Key=\"\"my file.txt\"\""},
        {"\"\"", "Key=\"\"\"\""},
        {"\"", "Key=\""},
        {"\"abc", "Key=\"abc"},
        {"abc\"", "Key=abc\""},
        {"\" padded inside \"", "Key=\"\" padded inside \"\""},
        {"  \"a\"  ", "Key=\"  \"a\"  \""},
        {"a \"quoted\" word", "Key=a \"quoted\" word"},
        {"=;[x]", "Key==;[x]"},
        {"grüße 日本", "Key=grüße 日本"},
    };
    for (const Case& item : cases) {
        IniDocument written;
        written.SetValue("Section", "Key", item.value);
        std::string text = written.Serialize();
        // A new document serialises as just its header and the one key line, each ended by LF.
        EXPECT_EQ(text, "[Section]\n" + item.line + "\n") << "value [" << item.value << "]";

        IniDocument reread;
        reread.Parse(text);
        std::optional<std::string_view> found = reread.FindValue("Section", "Key");
        ASSERT_TRUE(found.has_value()) << item.value;
        // Parsing the output must return the value unchanged.
        EXPECT_EQ(*found, item.value);
    }
}

TEST(IniDocumentTest, RewriteKeepsEveryLineItDoesNotChange)
{
    // Lines before any section, comments, blank lines and lines without "=" must all survive the
    // rewrite.
    const std::string original =
        "; written by hand\n"
        "stray line before any section\n"
        "\n"
        "[Hotkeys]\n"
        "1 = 262257\n"
        "; keep this comment\n"
        "2=118\n"
        "\n"
        "[Foreign]\n"
        "Colour=  \"red\"  \n"
        "garbage without equals\n"
        "[262257]\n"
        "Name=Editor\n"
        "Target=/usr/bin/editor\n";
    // Key 1 is rewritten in place with the spacing around "=" removed. Key 3 goes after the last
    // key of [Hotkeys], before the blank line. [New] is appended at the end.
    const std::string expected =
        "; written by hand\n"
        "stray line before any section\n"
        "\n"
        "[Hotkeys]\n"
        "1=9\n"
        "; keep this comment\n"
        "2=118\n"
        "3=7\n"
        "\n"
        "[Foreign]\n"
        "Colour=  \"red\"  \n"
        "garbage without equals\n"
        "[262257]\n"
        "Name=Editor\n"
        "Target=/usr/bin/editor\n"
        "[New]\n"
        "Key=value\n";

    for (bool crlf : {false, true}) {
        IniDocument document;
        document.Parse(crlf ? WithCrLf(original) : original);
        // Section names match regardless of case, so "hotkeys" finds [Hotkeys].
        EXPECT_TRUE(document.SetValue("hotkeys", "1", "9"));
        EXPECT_TRUE(document.SetValue("Hotkeys", "3", "7"));
        // After unquoting and trimming, Colour already reads "red". SetValue returns false, and
        // the padded, quoted line stays as written.
        EXPECT_FALSE(document.SetValue("Foreign", "colour", "red")) << "same value, line left as written";
        EXPECT_TRUE(document.SetValue("New", "Key", "value"));
        EXPECT_EQ(document.Serialize(), crlf ? WithCrLf(expected) : expected);
    }
}

TEST(IniDocumentTest, KeepsAByteOrderMarkAndAMissingFinalLineBreakReadsTheLastLine)
{
    IniDocument document;
    // The text starts with a UTF-8 byte order mark and has no break after its last line.
    document.Parse("\xEF\xBB\xBF[Section]\r\nKey=value");
    EXPECT_EQ(document.FindValue("Section", "Key"), "value");
    document.SetValue("Section", "Other", "2");
    // The mark stays in front. The old last line gets the CR LF the file uses, and so does the
    // added line.
    EXPECT_EQ(document.Serialize(), "\xEF\xBB\xBF[Section]\r\nKey=value\r\nOther=2\r\n");
}

TEST(IniDocumentTest, EachUntouchedLineKeepsItsOwnBytesAndLineEnding)
{
    struct Case {
        const char* name;
        std::string original;
        std::string key;  // set to "new" in section S; empty: only delete T's key "x"
        std::string expected;
    };
    // Untouched lines keep their bytes, including a lone CR or a CR before CR LF, and an edited
    // line keeps its own ending. A line added after a last line that has no break first gives that
    // line the break used in the text.
    const Case cases[] = {
        {"mixed endings", "[S]\r\na=1\nb=2\r\n[T]\nx=1\n", "a", "[S]\r\na=new\nb=2\r\n[T]\nx=1\n"},
        {"mixed, LF first", "[S]\na=1\r\nb=2\n", "a", "[S]\na=new\r\nb=2\n"},
        {"CR before CR LF", "[S]\nb=2\r\r\na=1\n", "a", "[S]\nb=2\r\r\na=new\n"},
        {"header with CR CR LF", "[S\r\r\n[S]\na=1\n", "a", "[S\r\r\n[S]\na=new\n"},
        {"lone CR inside a line", "[S]\nc=1\r2\na=1\n", "a", "[S]\nc=1\r2\na=new\n"},
        {"no final break, nothing added", "[S]\na=1\n[T]\nx=1\ny=2", "", "[S]\na=1\n[T]\ny=2"},
        {"no final break, last line changed", "[S]\na=1", "a", "[S]\na=new"},
        {"no final break, a line added after it", "[S]\r\nb=2", "a", "[S]\r\nb=2\r\na=new\r\n"},
        {"lone CR at the end, a line added after it", "[S]\nb=2\r", "a", "[S]\nb=2\r\na=new\n"},
        {"new section after a last line without break", "[T]\nx=1\ny=2", "a", "[T]\nx=1\ny=2\n[S]\na=new\n"},
    };
    for (const Case& item : cases) {
        IniDocument document;
        document.Parse(item.original);
        if (item.key.empty()) {
            // An empty key makes the case delete x from [T] instead of setting a value.
            EXPECT_TRUE(document.DeleteKey("T", "x")) << item.name;
        } else {
            EXPECT_TRUE(document.SetValue("S", item.key, "new")) << item.name;
        }
        const std::string written = document.Serialize();
        EXPECT_EQ(written, item.expected) << item.name;

        // What was read before the write reads the same after it.
        IniDocument before;
        before.Parse(item.original);
        IniDocument after;
        after.Parse(written);
        for (const char* key : {"b", "c"}) {
            EXPECT_EQ(after.FindValue("S", key), before.FindValue("S", key)) << item.name << " " << key;
        }
        EXPECT_EQ(after.FindValue("T", "y"), before.FindValue("T", "y")) << item.name;
    }
}

TEST(IniDocumentTest, DeletingASectionRemovesItsLinesEverywhereAndLeavesTheRest)
{
    IniDocument document;
    document.Parse(
        "[Keep]\n"
        "a=1\n"
        "\n"
        "[Gone]\n"
        "; its own comment\n"
        "b=2\n"
        "[Keep2]\n"
        "c=3\n"
        "[gone]\n"
        "d=4\n");
    EXPECT_TRUE(document.DeleteSection("GONE"));
    // "GONE" matches both [Gone] and [gone], so each is removed with its header, comment and key.
    EXPECT_FALSE(document.HasSection("Gone"));
    EXPECT_FALSE(document.FindValue("Gone", "d").has_value());
    // A second delete finds nothing and returns false.
    EXPECT_FALSE(document.DeleteSection("Gone"));
    EXPECT_EQ(document.Serialize(), "[Keep]\na=1\n\n[Keep2]\nc=3\n");

    // Setting a key in a deleted section creates a fresh section at the end of the text.
    document.SetValue("Gone", "b", "new");
    EXPECT_EQ(document.Serialize(), "[Keep]\na=1\n\n[Keep2]\nc=3\n[Gone]\nb=new\n");
    EXPECT_EQ(document.FindValue("Gone", "b"), "new");
}

TEST(IniDocumentTest, DeletingAKeyRemovesItsShadowedCopiesSoNoOldValueReappears)
{
    IniDocument document;
    // The key appears three times in [S], in different case and under two headers. Deleting must
    // remove all three, or FindValue would find the next copy; the second [S] header is left
    // empty.
    document.Parse("[S]\nKey=1\nother=x\nKEY=2\n[S]\nkey=3\n");
    EXPECT_TRUE(document.DeleteKey("S", "key"));
    EXPECT_FALSE(document.FindValue("S", "Key").has_value());
    EXPECT_FALSE(document.DeleteKey("S", "key"));
    EXPECT_EQ(document.Serialize(), "[S]\nother=x\n[S]\n");
}

TEST(IniDocumentTest, NewKeysGoAfterTheLastKeyOfTheSectionsFirstBlock)
{
    IniDocument document;
    document.Parse("[Empty]\n; note\n\n[S]\na=1\n\n[T]\n");
    document.SetValue("S", "b", "2");
    document.SetValue("Empty", "k", "v");
    document.SetValue("Empty", "l", "w");
    // In [S] the new key goes after a=1, before the blank line. [Empty] has no keys, so its new
    // keys go right after the header, before the comment, in the order they were added.
    EXPECT_EQ(document.Serialize(), "[Empty]\nk=v\nl=w\n; note\n\n[S]\na=1\nb=2\n\n[T]\n");
}

TEST(IniDocumentTest, LongSectionsFindReplaceAndDeleteKeysLikeShortOnes)
{
    // Short sections are scanned, long ones indexed: both must follow the same rules.
    for (int filler : {2, 40}) {
        // Dup is set twice in [S] and once under a second header [s], with filler keys in between.
        // A filler count of 2 keeps the section short, and 40 makes it long.
        std::string text = "[S]\nDup=first\n";
        for (int index = 0; index < filler; ++index) {
            text += "Key" + std::to_string(index) + "=" + std::to_string(index) + "\n";
        }
        text += "; comment\nDUP=second\n[s]\ndup=third\n";
        IniDocument document;
        document.Parse(text);
        // The first Dup wins, across case and across the repeated header.
        EXPECT_EQ(document.FindValue("s", "dup"), "first") << filler;
        EXPECT_EQ(document.FindValue("S", "KEY1"), "1") << filler;

        EXPECT_TRUE(document.SetValue("S", "Key1", "one"));
        EXPECT_TRUE(document.SetValue("S", "New", "n"));
        for (int index = 0; index < filler; ++index) {
            EXPECT_TRUE(document.SetValue("S", "Added" + std::to_string(index), "a"));
        }
        EXPECT_EQ(document.FindValue("S", "key1"), "one") << filler;
        EXPECT_EQ(document.FindValue("S", "new"), "n") << filler;
        EXPECT_EQ(document.FindValue("S", "added0"), "a") << filler;

        // Every Dup and the added New must be gone, so the serialised text holds no "up=" or "ew="
        // that a leftover Dup, DUP, dup or New line would contain.
        EXPECT_TRUE(document.DeleteKey("S", "dup"));
        EXPECT_FALSE(document.FindValue("S", "Dup").has_value()) << filler;
        EXPECT_TRUE(document.DeleteKey("S", "new"));
        EXPECT_FALSE(document.FindValue("S", "New").has_value()) << filler;
        EXPECT_EQ(document.Serialize().find("ew="), std::string::npos);
        EXPECT_EQ(document.Serialize().find("up="), std::string::npos);
    }
}

}  // namespace
