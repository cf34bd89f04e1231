// Command-line options that cannot be used are refused with a clear message
// and a non-zero status before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run.h"

namespace orb::test {
namespace {

TEST(Options, BadOptionsAreRefusedWithTheirReason) {
    const std::string dir = ::testing::TempDir();
    const std::string script = (std::filesystem::path(dir) / "orb_options.orb").string();
    std::ofstream(script) << "start aloneClassic\n";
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
        {"--size 100x100", 2, "--size needs WxH"},
        {"--size 1280x99999999999999999999", 2, "--size needs WxH"},
        {"--mode nobody", 2, "--mode needs one of the controllers"},
        {"--frobnicate", 2, "unknown option --frobnicate"},
        {"--screenshot", 2, "--screenshot needs a file"},
        {"--headless --script '" + dir + "'", 2, "it is a directory"},
        {"--headless --script /nonexistent/x.orb", 2, "cannot read the script /nonexistent/x.orb"},
        {"--script /nonexistent/x.orb", 2, "cannot read the script /nonexistent/x.orb"},  // before a window opens
        // Ports and addresses read as the lobby reads them, with its messages.
        {"--host +7777", 2, "--host: Not a port: \"+7777\" (a number from 1 to 65535)."},
        {"--host 65536", 2, "--host: Not a port: \"65536\" (a number from 1 to 65535)."},
        {"--join 127.0.0.1:+7777", 2, "--join: Not a port: \"+7777\" (a number from 1 to 65535)."},
        {"--join ::1", 2,
         "--join: Cannot join \"::1\", an IPv6 address: only IPv4 addresses (e.g. 127.0.0.1) and localhost can be "
         "joined."},
        {"--join nowhere.example", 2, "--join: Not an address to join: \"nowhere.example\" (e.g. 127.0.0.1)."},
        {"--headless --script '" + script + "'", 0, ""},
    };
    for (const Case& t : cases) {
        const Outcome run = runGame(t.args);
        EXPECT_EQ(run.status, t.status) << t.args << "\n" << run.output;
        EXPECT_NE(run.output.find(t.says), std::string::npos) << t.args << "\n" << run.output;
    }
}

}  // namespace
}  // namespace orb::test
