// The launcher really starts programs: a probe program records how it was started, and the
// desktop's default applications are test desktop entries under a private data folder.
#include "platform/desktop/launch/launcher.h"

#include "support/zombie_children.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::LaunchRequest;
namespace result = platform::launch_result;

// A private temporary folder shared by every test. LaunchEnvironment creates it once and removes
// it, with everything under it, at the end.
fs::path g_root;

// Parent folders are created first. The default permissions leave the file not executable; passing
// owner_all makes it executable.
void WriteFile(const fs::path& path, const std::string& text, fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, permissions);
}

// Exec runs the probe with the entry's own name and then %f. The probe's arguments therefore show
// which application was chosen and for which file, for example {"viewer", picture}.
std::string DesktopEntry(const std::string& name, const std::string& mimeTypes, const std::string& extra = {})
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" LAUNCH_PROBE " " + name +
           " %f\nMimeType=" + mimeTypes + "\n" + extra;
}

// The desktop the tests run on: set up before GIO first looks at it, as it caches.
class LaunchEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quillet-launch-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why it gets the string's writable buffer.
        g_root = ::mkdtemp(pattern.data());
        const fs::path applications = g_root / "data" / "applications";
        // The viewer also offers a desktop action whose display name is Frobnicate. That action
        // runs the probe with the single argument frobnicated.
        WriteFile(applications / "viewer.desktop",
                  DesktopEntry("viewer", "image/png;", "Actions=frobnicate;\n\n[Desktop Action frobnicate]\nName=Frobnicate\nExec=" LAUNCH_PROBE " frobnicated\n"));
        WriteFile(applications / "editor.desktop", DesktopEntry("editor", "text/plain;"));
        WriteFile(applications / "files.desktop", DesktopEntry("files", "inode/directory;"));
        WriteFile(applications / "player.desktop", DesktopEntry("player", "audio/x-wav;audio/vnd.wave;"));
        // Makes each test entry the default for its types. The wave player is listed under both
        // type names.
        WriteFile(g_root / "config" / "mimeapps.list",
                  "[Default Applications]\nimage/png=viewer.desktop\ntext/plain=editor.desktop\n"
                  "inode/directory=files.desktop\naudio/x-wav=player.desktop\naudio/vnd.wave=player.desktop\n");
        fs::create_directories(g_root / "bin");
        // A copy of the probe named lp is put in a bin folder that is prepended to PATH below, so
        // the bare name lp can be found.
        fs::copy_file(LAUNCH_PROBE, g_root / "bin" / "lp");
        ::setenv("XDG_DATA_HOME", (g_root / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (g_root / "config").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", "/usr/share", 1);
        ::setenv("XDG_CONFIG_DIRS", (g_root / "no-system-config").c_str(), 1);
        ::setenv("PATH", ((g_root / "bin").string() + ":" + std::getenv("PATH")).c_str(), 1);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(g_root, ignored);
    }
};
// Registered during static initialisation. gtest takes ownership of the environment and runs its
// SetUp before any test.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LaunchEnvironment);

// Each field holds text exactly as the probe wrote it, so blocked and sessionLeader are compared
// as strings such as "0" and "1".
struct ProbeRecord {
    std::string cwd;
    std::vector<std::string> arguments;
    std::vector<std::string> descriptors;
    std::string blocked;
    std::string sessionLeader;
};

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The serial gives each call its own output file, so a file left by an earlier launch is
        // never read as the next one's. For the same reason, tests call SetUp again before each
        // further launch.
        static int serial = 0;
        m_out = g_root / ("probe-" + std::to_string(++serial) + ".txt");
        ::setenv("LAUNCH_PROBE_OUT", m_out.c_str(), 1);
        fs::create_directories(g_root / "work");
    }

    // What the probe wrote, once it has run (a real process: it is waited for, up to 10 s).
    std::optional<ProbeRecord> Probe() const
    {
        // Waits at most 1000 × 10 ms = 10 s. The probe renames its file into place only when it is
        // finished, so once the file exists it is complete.
        for (int tries = 0; tries < 1000 && !fs::exists(m_out); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream file(m_out);
        if (!file) {
            return std::nullopt;
        }
        ProbeRecord record;
        std::string line;
        while (std::getline(file, line)) {
            // A line with no '=' gives npos here. substr(0, npos) is then the whole line, and npos
            // + 1 wraps to 0, so the value is the whole line too. Such a key matches nothing and
            // the line is skipped.
            const std::size_t equals = line.find('=');
            const std::string key = line.substr(0, equals);
            const std::string value = line.substr(equals + 1);
            if (key == "cwd") {
                record.cwd = value;
            } else if (key == "arg") {
                record.arguments.push_back(value);
            } else if (key == "fd") {
                record.descriptors.push_back(value);
            } else if (key == "blocked") {
                record.blocked = value;
            } else if (key == "session_leader") {
                record.sessionLeader = value;
            }
        }
        return record;
    }

    // With no verb, empty parameters and an empty directory, the launcher is left to choose the
    // action and the folder on its own.
    static LaunchRequest Request(std::string target, std::optional<std::string> verb = std::nullopt,
                                 std::string parameters = {}, std::string directory = {})
    {
        LaunchRequest request;
        request.target = std::move(target);
        request.verb = std::move(verb);
        request.parameters = std::move(parameters);
        request.directory = std::move(directory);
        return request;
    }

    fs::path m_out;
};

TEST_F(LauncherTest, AProgramRunsDirectlyWithLiteralArgumentsInItsStartFolderAndNothingOfOurs)
{
    // A descriptor without close-on-exec and a blocked signal: neither may reach the child.
    int leak[2];
    // A pipe made without close-on-exec, plus SIGUSR1 blocked on this thread, are in place during
    // the launch. The probe must still report only 0, 1 and 2 and zero blocked signals.
    ASSERT_EQ(::pipe(leak), 0);
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &usr1, nullptr);

    const auto outcome = platform::launch::LaunchOnDesktop(
        Request(LAUNCH_PROBE, std::nullopt, "a \"b c\" ; rm -rf ~ $(reboot) `id`", (g_root / "work").string()));
    // Undone straight after the launch, so later tests start with no blocked signal and no extra
    // descriptors.
    pthread_sigmask(SIG_UNBLOCK, &usr1, nullptr);
    ::close(leak[0]);
    ::close(leak[1]);

    // A result above 32 counts as success here; failures are the result:: constants checked in a
    // later test.
    EXPECT_GT(outcome.result, 32);
    EXPECT_GT(outcome.pid, 0);
    const auto probe = Probe();
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(probe->cwd, (g_root / "work").string());
    // The parameters are split as SplitParameters does, and the shell syntax arrives as plain
    // words.
    EXPECT_EQ(probe->arguments, (std::vector<std::string>{"a", "b c", ";", "rm", "-rf", "~", "$(reboot)", "`id`"}));
    EXPECT_EQ(probe->descriptors, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(probe->blocked, "0");
    EXPECT_EQ(probe->sessionLeader, "1");
}

TEST_F(LauncherTest, ARelativeProgramIsFoundInTheStartFolderAndABareNameOnPath)
{
    // The work folder lives in g_root for the whole run, so the copy must overwrite one left from
    // an earlier run of this test.
    fs::copy_file(LAUNCH_PROBE, g_root / "work" / "local-probe", fs::copy_options::overwrite_existing);
    EXPECT_GT(platform::launch::LaunchOnDesktop(Request("local-probe", std::nullopt, "here", (g_root / "work").string())).result, 32);
    auto probe = Probe();
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(probe->arguments, (std::vector<std::string>{"here"}));

    // Gives the second launch a fresh output file.
    SetUp();
    // No directory is given, so the bare name lp can only be found through PATH.
    EXPECT_GT(platform::launch::LaunchOnDesktop(Request("lp", std::nullopt, "on path")).result, 32);
    probe = Probe();
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(probe->arguments, (std::vector<std::string>{"on", "path"}));
}

TEST_F(LauncherTest, FailuresAnswerWithTheirNumbers)
{
    const fs::path work = g_root / "work";
    // An executable file that holds only text is refused with kBadFormat.
    WriteFile(work / "no-format", "just text\n", fs::perms::owner_all);
    WriteFile(work / "blob.qzz", std::string("\x01\x02\x03\x00\xFF", 5));
    const struct {
        LaunchRequest request;
        int expected;
    } cases[] = {
        {Request(""), result::kFileNotFound},
        {Request((work / "missing").string()), result::kFileNotFound},
        {Request((work / "no-folder" / "missing").string()), result::kPathNotFound},
        {Request(LAUNCH_PROBE, std::nullopt, {}, (work / "no-folder").string()), result::kPathNotFound},
        {Request((work / "no-format").string()), result::kBadFormat},
        {Request(LAUNCH_PROBE, std::nullopt, "\"unbalanced"), result::kBadFormat},
        {Request((work / "blob.qzz").string()), result::kNoAssociation},
        {Request("no-such-program-anywhere"), result::kFileNotFound},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(platform::launch::LaunchOnDesktop(testCase.request).result, testCase.expected)
            << "target '" << testCase.request.target << "' in '" << testCase.request.directory << "'";
    }
}

TEST_F(LauncherTest, DocumentsAndFoldersOpenWithTheApplicationTheVerbNames)
{
    const fs::path documents = g_root / "documents";
    WriteFile(documents / "picture.png", std::string("\x89PNG\r\n\x1a\n", 8));
    WriteFile(documents / "notes.txt", "some notes\n");
    WriteFile(documents / "sound.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    const std::string picture = (documents / "picture.png").string();
    const std::string notes = (documents / "notes.txt").string();
    const struct {
        LaunchRequest request;
        std::vector<std::string> arguments;  // what the application was started with
    } cases[] = {
        {Request(picture), {"viewer", picture}},
        {Request(picture, "open"), {"viewer", picture}},
        {Request(notes, "edit"), {"editor", notes}},
        {Request(picture, "explore"), {"files", documents.string()}},
        {Request(documents.string()), {"files", documents.string()}},
        {Request((documents / "sound.wav").string(), "play"), {"player", (documents / "sound.wav").string()}},
        {Request(picture, "print"), {"--", picture}},
        {Request(picture, "Frobnicate"), {"frobnicated"}},
        {Request((g_root / "data" / "applications" / "editor.desktop").string()), {"editor"}},
    };
    for (const auto& testCase : cases) {
        // A fresh output file for each case.
        SetUp();
        const auto outcome = platform::launch::LaunchOnDesktop(testCase.request);
        EXPECT_GT(outcome.result, 32) << testCase.request.target;
        const auto probe = Probe();
        ASSERT_TRUE(probe.has_value()) << testCase.request.target << " " << testCase.request.verb.value_or("(none)");
        EXPECT_EQ(probe->arguments, testCase.arguments) << testCase.request.target;
    }
}

TEST_F(LauncherTest, AVerbTheTypeDoesNotKnowHasNoAssociation)
{
    WriteFile(g_root / "documents" / "notes.txt", "some notes\n");
    WriteFile(g_root / "documents" / "picture.png", std::string("\x89PNG\r\n\x1a\n", 8));
    // The verb play is unknown for text, Nonesuch is unknown everywhere, and Default is not an
    // action name either. All three must give kNoAssociation.
    for (const auto& [target, verb] : {std::pair{"notes.txt", "play"}, std::pair{"picture.png", "Nonesuch"},
                                       std::pair{"picture.png", "Default"}}) {
        EXPECT_EQ(platform::launch::LaunchOnDesktop(Request((g_root / "documents" / target).string(), verb)).result,
                  result::kNoAssociation)
            << target << " " << verb;
    }
}


TEST_F(LauncherTest, EndedProgramsAreCollectedAtOnce)
{
    // Twenty launches, each waited for through its output file, so every child has ended before
    // the count below.
    for (int index = 0; index < 20; ++index) {
        SetUp();
        ASSERT_GT(platform::launch::LaunchOnDesktop(Request(LAUNCH_PROBE)).result, 32);
        ASSERT_TRUE(Probe().has_value());
    }
    int zombies = test_support::ZombieChildren(getpid());
    // Polled for up to 500 × 10 ms = 5 s, until no ended child of this process is left unreaped.
    for (int tries = 0; tries < 500 && zombies > 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        zombies = test_support::ZombieChildren(getpid());
    }
    EXPECT_EQ(zombies, 0);
}

}  // namespace
