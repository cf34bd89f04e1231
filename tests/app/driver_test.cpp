// The driver takes of each command exactly the words its table says, and
// refuses one word more or one less with a line that says what it takes,
// before it runs anything.
#include <gtest/gtest.h>

#include <sstream>

#include "app/driver.h"
#include "board/position.h"
#include "engine/engine.h"
#include "shell/game_scene.h"

namespace orb {
namespace {

// The output of one line run in a game of aloneClassic.
std::string run(const std::string& line) {
    Engine engine(EngineOptions{1, true, false, {}});
    registerGameScenes(engine);
    std::ostringstream out;
    Driver driver(engine, out);
    EXPECT_TRUE(driver.execute("start aloneClassic", 1));
    out.str("");
    driver.execute(line, 2);
    return out.str();
}

std::string words(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " w" + std::to_string(i);
    return s;
}

TEST(DriverCommands, EachRefusesWordsBeyondOrShortOfWhatItTakes) {
    for (const Driver::Command& c : Driver::commands()) {
        const std::string name(c.name);
        const std::string takes =
            !c.usage.empty() ? std::string(c.usage)
                             : name + " takes " + std::to_string(c.minArgs) + " argument" + (c.minArgs == 1 ? "" : "s");
        std::vector<int> counts;
        if (c.maxArgs >= 0) counts.push_back(c.maxArgs + 1);
        if (c.minArgs > 0) counts.push_back(c.minArgs - 1);
        if (c.maxArgs < 0) {
            EXPECT_GT(c.minArgs, 0) << name << " takes any words and none";
        }
        for (int n : counts) EXPECT_EQ(run(name + words(n)), "error: line 2: " + takes + "\n") << name << words(n);
    }
}

}  // namespace
}  // namespace orb
