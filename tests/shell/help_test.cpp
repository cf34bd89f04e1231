// The `?` text of each game names the pieces and rules of its own rule set only.
#include <gtest/gtest.h>

#include <string>

#include "support/game.h"

namespace orb {
namespace {

TEST(Help, EachRuleSetsHelpNamesOnlyItsOwnPieces) {
    const char* infinityOnly[] = {"delegate", "genie", "ghost", "ninja", "jester", "matador"};
    for (int i = 0; i < kProfileCount; ++i) {
        const Profile& p = *allProfiles()[i];
        SCOPED_TRACE(p.name);
        test::Game g(p);
        const std::string& text = g.object("infoText").ui->text;
        EXPECT_NE(text.find("pawn becomes a queen"), std::string::npos);
        for (const char* kind : infinityOnly) EXPECT_EQ(text.find(kind) != std::string::npos, p.infinity()) << kind;
        // Every control is still told.
        for (const char* control : {"Turn buttons", "Camera buttons", "Gamepad"})
            EXPECT_NE(text.find(control), std::string::npos) << control;
    }
}

}  // namespace
}  // namespace orb
