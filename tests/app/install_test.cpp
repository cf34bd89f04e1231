// `cmake --install` makes a desktop game of this build under a prefix: the
// game, its desktop entry and icon where XDG desktops look, and the font the
// installed game draws its interface in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "support/run.h"

namespace orb::test {
namespace {

std::string read(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

TEST(Install, APrefixGetsTheGameItsDesktopEntryIconAndFont) {
    // A prefix with a space in it, its own per test process.
    const std::filesystem::path prefix =
        std::filesystem::path(::testing::TempDir()) / ("orb install-" + std::to_string(getpid()));
    std::filesystem::remove_all(prefix);
    const Outcome install =
        runShell("'" ORB_CMAKE "' --install '" ORB_BUILD_DIR "' --prefix '" + prefix.string() + "'");
    ASSERT_EQ(install.status, 0) << install.output;

    const std::filesystem::path game = prefix / "bin/orbchess";
    const std::filesystem::path entry = prefix / "share/applications/orbchess.desktop";
    const std::filesystem::path icon = prefix / "share/icons/hicolor/scalable/apps/orbchess.svg";
    const std::filesystem::path font = prefix / "share/orbchess/DejaVuSans.ttf";
    for (const auto& file : {game, entry, icon, font, prefix / "share/orbchess/DejaVuSans.copyright"})
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_NE(std::filesystem::status(game).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);

    // The entry starts the installed game, quoted for the space, and names the icon.
    const std::string text = read(entry);
    const std::string lines[] = {"[Desktop Entry]\n",        "Type=Application\n",
                                 "Exec=\"" + game.string() + "\"\n", "TryExec=" + game.string() + "\n",
                                 "Icon=orbchess\n",          "Categories=Game;BoardGame;\n"};
    for (const std::string& line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
    const Outcome valid = runShell("desktop-file-validate '" + entry.string() + "'");
    EXPECT_EQ(valid.status, 0) << valid.output;
    EXPECT_NE(read(icon).find("<svg"), std::string::npos);

    // The installed game starts, draws its frames and takes the font beside it.
    const Outcome run = runGame("--frames 3", "offscreen", "dummy", "", game.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("interface font: " + font.string()), std::string::npos) << run.output;
    std::filesystem::remove_all(prefix);
}

}  // namespace
}  // namespace orb::test
