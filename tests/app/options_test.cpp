// Command-line options that cannot be used are refused with a clear message
// and a non-zero status before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "support/run.h"
#include "support/scratch.h"

namespace orb::test {
namespace {

TEST(Options, BadOptionsAreRefusedWithTheirReason) {
    const Scratch scratch("orb_options");
    const std::string dir = scratch.dir().string(), script = scratch.path("script.orb");
    // A folder nobody made: it lies in this test's own, whatever the machine has.
    const std::string absent = scratch.path("absent");
    std::ofstream(script) << "start aloneClassic\n";
    std::filesystem::create_symlink(absent + "/x.png", scratch.path("dangling.png"));
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--frames 2147483648", 2, "--frames needs a whole number from 1 to 5184000"},
        {"--frames 0", 2, "--frames needs a whole number"},
        {"--frames 1e3", 2, "--frames needs a whole number"},
        {"--seed -1", 2, "--seed needs a whole number"},
        {"--seed 18446744073709551616", 2, "--seed needs a whole number"},
        {"--size 100x100", 2, "--size needs WxH from 400x480 to 8192x8192"},
        // Below the smallest window in either way.
        {"--size 399x800", 2, "--size needs WxH from 400x480"},
        {"--size 1280x479", 2, "--size needs WxH from 400x480"},
        {"--size 320x240", 2, "--size needs WxH from 400x480"},
        {"--size 1280x99999999999999999999", 2, "--size needs WxH"},
        {"--mode nobody", 2, "--mode needs one of the controllers"},
        {"--frobnicate", 2, "unknown option --frobnicate"},
        {"--screenshot", 2, "--screenshot needs a file"},
        {"--screenshot ''", 2, "--screenshot needs a file"},
        {"--screenshot '' --frames 1", 2, "--screenshot needs a file"},
        {"--headless --script '" + dir + "'", 2, "it is a directory"},
        {"--headless --script '" + absent + "/x.orb'", 2, "cannot read the script " + absent + "/x.orb"},
        {"--script '" + absent + "/x.orb'", 2, "cannot read the script " + absent + "/x.orb"},  // before a window opens
        // Ports and addresses read as the lobby reads them, with its messages.
        {"--host +7777", 2, "--host: Not a port: \"+7777\" (a number from 1 to 65535)."},
        {"--host 65536", 2, "--host: Not a port: \"65536\" (a number from 1 to 65535)."},
        {"--join 127.0.0.1:+7777", 2, "--join: Not a port: \"+7777\" (a number from 1 to 65535)."},
        {"--join ::1", 2,
         "--join: Cannot join \"::1\", an IPv6 address: only IPv4 addresses (e.g. 127.0.0.1) and localhost can be "
         "joined."},
        {"--join nowhere.example", 2, "--join: Not an address to join: \"nowhere.example\" (e.g. 127.0.0.1)."},
        // A number has no '+', as a port has none.
        {"--frames +3", 2, "--frames needs a whole number"},
        {"--seed +1", 2, "--seed needs a whole number"},
        {"--size +640x400", 2, "--size needs WxH"},
        {"--size 640x+400", 2, "--size needs WxH"},
        {"--msaa +2", 2, "--msaa needs a number of samples"},
        // Options that would do nothing of what they ask.
        {"--headless --screenshot x.png", 2, "--headless and --screenshot cannot go together: a headless run has no window"},
        {"--headless --size 640x480", 2, "--headless and --size cannot go together"},
        {"--msaa 2 --headless", 2, "--headless and --msaa cannot go together"},
        {"--headless --frames 3", 2, "--headless and --frames cannot go together"},
        {"--headless --stats", 2, "--headless and --stats cannot go together"},
        {"--headless --mode aloneClassic", 2,
         "--headless and --mode cannot go together: a headless run starts what its script starts"},
        {"--script '" + script + "' --frames 3", 2, "--script and --frames cannot go together: the script decides"},
        {"--script '" + script + "' --screenshot x.png", 2, "--script and --screenshot cannot go together"},
        {"--host --join 127.0.0.1", 2, "--host and --join cannot go together: a game either hosts or joins"},
        {"--join 127.0.0.1:7777 --host 7777", 2, "--host and --join cannot go together"},
        // A screenshot that cannot be saved is refused before the window opens.
        {"--screenshot '" + absent + "/x.png' --frames 1", 2,
         "cannot save the screenshot " + absent + "/x.png: there is no folder " + absent},
        {"--screenshot '" + dir + "' --frames 1", 2, "it is a folder"},
        {"--screenshot '" + dir + "/" + std::string(300, 'n') + ".png' --frames 1", 2, "File name too long"},
        {"--screenshot '" + dir + "/dangling.png' --frames 1", 2,
         "cannot save the screenshot " + dir + "/dangling.png: No such file or directory"},
        {"--headless --script '" + script + "'", 0, ""},
        // A repeated option keeps its last value.
        {"--headless --script '" + absent + "/x.orb' --script '" + script + "'", 0, ""},
        {"--help", 0, "a repeated option keeps its last value"},
    };
    for (const Case& t : cases) {
        const Outcome run = runGame(t.args);
        EXPECT_EQ(run.status, t.status) << t.args << "\n" << run.output;
        EXPECT_NE(run.output.find(t.says), std::string::npos) << t.args << "\n" << run.output;
    }
}

// A folder the player may not write: as a user who owns nothing here (root
// may write anywhere), the screenshot is refused with the reason.
TEST(Options, AScreenshotFolderThatCannotBeWrittenIsRefusedAtOnce) {
    const Scratch scratch("orb_read_only");
    const std::filesystem::path& dir = scratch.dir();
    std::filesystem::permissions(dir, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    std::string as;
    if (::geteuid() == 0) {
        if (runShell("command -v setpriv").status != 0) GTEST_SKIP() << "no setpriv to run as another user";
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    const std::string png = (dir / "x.png").string();
    const Outcome run = runShell("ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 SDL_VIDEODRIVER=offscreen " + as + "'" +
                                 ORB_EXE + "' --screenshot '" + png + "' --frames 1");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("cannot save the screenshot " + png + ": " + dir.string() + ": Permission denied"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace orb::test
