// What a player reads off the board in the real window, each saved as a
// screenshot in both rule sets: pieces on cells of their own colour close up,
// the lit cells of a selection on every cell colour beside both last-move
// markers, and a click at the rim of the ball onto a lit cell that a piece
// leans over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/picture.h"
#include "support/rim.h"
#include "support/run.h"

namespace orb::test {
namespace {

// The window's size: the headless engine's screen, so that its camera maps
// world points to the window's pixels.
const std::string kSize = "1280x720";

// The world positions the script's `object` lines printed, by object name.
std::map<std::string, glm::vec3> positions(const std::string& output) {
    std::map<std::string, glm::vec3> out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t pos = line.find(" pos ");
        if (pos == std::string::npos) continue;
        glm::vec3 p;
        std::istringstream(line.substr(pos + 5)) >> p.x >> p.y >> p.z;
        out[line.substr(0, line.find(' '))] = p;
    }
    return out;
}

// A headless game whose camera stands where the window's did, for mapping
// world points to pixels.
struct View {
    explicit View(const Profile& p, const glm::vec3& camera) : game(p) { game.object("regcam").localPosition = camera; }
    glm::vec2 pixel(const glm::vec3& world) { return screenPoint(game.engine(), world); }
    Game game;
};

bool cyan(const glm::vec3& c) { return c.z > c.x + 60.0f && c.y > c.x + 40.0f; }
float brightness(const glm::vec3& c) { return (c.x + c.y + c.z) / 3.0f; }

// How plainly a piece's outline shows against its own cell: in the square
// round its picture, the pixels where the piece changed the picture, of
// those the ones on the edge of that footprint, and of those the ones over
// the colour of the cell it stands on; the sum of their differences in
// brightness, and how many. A piece that merges with its cell changes little
// at its edge.
struct Outline {
    float sum = 0.0f;
    int pixels = 0;
    float mean() const { return pixels ? sum / static_cast<float>(pixels) : 0.0f; }
};
Outline outline(const Picture& with, const Picture& bare, glm::vec2 centre, float half, const glm::vec3& cell) {
    auto changed = [&](int x, int y) {
        const glm::vec3 d = glm::abs(with.at(x, y) - bare.at(x, y));
        return std::max({d.x, d.y, d.z}) > 8.0f;
    };
    Outline o;
    for (int y = static_cast<int>(centre.y - half); y <= static_cast<int>(centre.y + half); ++y)
        for (int x = static_cast<int>(centre.x - half); x <= static_cast<int>(centre.x + half); ++x) {
            if (!changed(x, y) || (changed(x - 1, y) && changed(x + 1, y) && changed(x, y - 1) && changed(x, y + 1)))
                continue;
            const glm::vec3 behind = bare.at(x, y), off = glm::abs(behind - cell);
            if (std::max({off.x, off.y, off.z}) > 40.0f) continue;  // the edge over a cell of another colour
            o.sum += std::fabs(brightness(with.at(x, y)) - brightness(behind));
            ++o.pixels;
        }
    return o;
}

struct Placed {
    const char* key;
    int row, col;
};

void place(ShotScript& script, const std::vector<Placed>& pieces) {
    script.line("clear");
    for (const Placed& p : pieces)
        script.line("place " + std::string(p.key) + " " + std::to_string(p.row) + " " + std::to_string(p.col));
}

// The object name of a piece key: "whitepawn1" is "white_pawn1" (both side words have five letters).
std::string objectOf(const std::string& key) { return key.substr(0, 5) + "_" + key.substr(5); }

struct RuleSet {
    const Profile* profile;
    std::vector<Placed> ownColour;  // white pieces on white cells, black on black
};

const RuleSet kRuleSets[] = {
    {&profiles::aloneInfinity,
     {{"whitedelegate1", 6, 11}, {"blackghost1", 6, 12}, {"blackninja1", 6, 14}, {"whitegenie1", 6, 15},
      {"blackdelegate1", 7, 11}, {"whiteghost1", 7, 12}, {"blackgenie1", 7, 13}, {"whiteninja1", 7, 14},
      {"blackpawn1", 7, 15}, {"whitepawn1", 5, 12}, {"whitejester1", 5, 14}, {"whitematador1", 8, 11},
      {"whiteking", 8, 15}}},
    {&profiles::aloneClassic,
     {{"whiteknight1", 6, 11}, {"blackrook1", 6, 12}, {"blackbishop1", 6, 14}, {"whitequeen0", 6, 15},
      {"blackknight1", 7, 11}, {"whiterook1", 7, 12}, {"blackqueen0", 7, 13}, {"whitebishop1", 7, 14},
      {"blackpawn1", 7, 15}, {"whitepawn1", 5, 12}, {"whiteking", 5, 14}, {"whitepawn2", 8, 11},
      {"whiteknight2", 8, 15}}},
};

// Close up, every piece on a cell of its own colour stands out from the
// bare cell: a black piece by a light round its outline, a white one by a
// dark line round it. Measured against the same view with the pieces taken.
TEST(WindowLooks, PiecesStandOutOnCellsOfTheirOwnColourCloseUp) {
    for (const RuleSet& set : kRuleSets) {
        const std::string name(set.profile->name);
        ShotScript script("orb_looks_pieces_" + name);
        script.line("start " + name);
        script.line("wait 1.1");
        place(script, set.ownColour);
        script.line("hold zoomIn 0.6");
        for (const Placed& p : set.ownColour) script.line("object " + objectOf(p.key));
        script.line("object regcam");
        script.shot("own_colour");
        script.line("clear");
        script.shot("bare");
        const Outcome run = runGame("--script '" + script.write() + "' --size " + kSize);
        ASSERT_EQ(run.status, 0) << run.output;
        const auto at = positions(run.output);
        const Picture with = script.picture("own_colour");
        const Picture bare = script.picture("bare");
        ASSERT_TRUE(with.loaded() && bare.loaded());
        View view(*set.profile, at.at("regcam"));
        Outline whites, blacks;
        for (const Placed& p : set.ownColour) {
            // The piece stands on `base`, a little under 0.2 tall and 0.15 wide.
            const glm::vec3 base = at.at(objectOf(p.key)), up = glm::normalize(base);
            const glm::vec3 across = glm::normalize(glm::cross(up, glm::vec3(0, 1, 0)));
            const glm::vec2 foot = view.pixel(base), top = view.pixel(base + 0.2f * up);
            const float half = 0.5f * glm::length(top - foot) + glm::length(view.pixel(base + 0.08f * across) - foot);
            const Outline o = outline(with, bare, 0.5f * (foot + top), half, bare.around(foot, 2));
            EXPECT_GT(o.pixels, 0) << name << ": no picture of " << p.key;
            EXPECT_GE(o.mean(), 40.0f) << name << " " << p.key << " merges with its cell";
            Outline& side = std::string(p.key).rfind("white", 0) == 0 ? whites : blacks;
            side.sum += o.sum;
            side.pixels += o.pixels;
        }
        // Plainly apart, each piece and the whole of each side: a plain look
        // left black pieces' edges some 27 apart from a black cell and white
        // ones' some 62 from a white one.
        EXPECT_GE(whites.mean(), 80.0f) << name;
        EXPECT_GE(blacks.mean(), 60.0f) << name;
    }
}

// A white move and a black move leave their grey and yellow markers; then
// a white queen is selected whose lit cells lie on white, black, blue,
// orange, red and green cells and on the markers' origins. Every lit cell
// shows cyan, a hue no cell or marker has; the yellow marker beside them
// stays yellow.
TEST(WindowLooks, LitCellsReadOnEveryCellColourBesideBothMarkers) {
    // (row, col) of lit cells by what lies under them.
    const std::vector<std::pair<const char*, std::pair<int, int>>> lit = {
        {"white", {6, 17}}, {"black", {6, 18}}, {"blue", {6, 13}}, {"orange", {6, 19}}, {"red", {5, 15}},
        {"green", {8, 16}}, {"grey marker", {8, 18}}, {"yellow marker", {4, 14}}};
    for (const RuleSet& set : kRuleSets) {
        const std::string name(set.profile->name);
        ShotScript script("orb_looks_lit_" + name);
        script.line("start " + name);
        script.line("wait 1.1");
        place(script, {{"whitequeen0", 6, 16}, {"whitepawn1", 8, 18}, {"blackpawn1", 4, 14}});
        for (const char* l : {"tap white_pawn1", "tap row8col19", "tap black_pawn1", "tap row4col13", "tap white_queen0"})
            script.line(l);
        // Three columns' turn puts the queen's column in the middle of the view.
        script.line("hold turnLeft 0.15");
        for (const auto& [what, cell] : lit) script.line("object " + cellName(cell.first, cell.second));
        script.line("object row4col13");
        script.line("object regcam");
        script.line("lit");
        script.shot("lit_markers");
        script.line("hold zoomIn 0.6");
        script.shot("lit_markers_close");
        const Outcome run = runGame("--script '" + script.write() + "' --size " + kSize);
        ASSERT_EQ(run.status, 0) << run.output;
        const auto at = positions(run.output);
        const Picture shot = script.picture("lit_markers");
        ASSERT_TRUE(shot.loaded());
        View view(*set.profile, at.at("regcam"));
        for (const auto& [what, cell] : lit) {
            const std::string cellObject = cellName(cell.first, cell.second);
            EXPECT_NE(run.output.find("\n" + cellObject + "\n"), std::string::npos)
                << name << ": " << cellObject << " not lit";
            const glm::vec3 colour = shot.around(view.pixel(at.at(cellObject)), 2);
            EXPECT_TRUE(cyan(colour)) << name << ", lit on " << what << ": " << colour.x << " " << colour.y << " "
                                      << colour.z;
        }
        // Black's pawn stands on the yellow marker of its move: yellow shows round it.
        const glm::vec2 marker = view.pixel(at.at("row4col13"));
        int yellow = 0;
        for (int y = -20; y <= 20; ++y)
            for (int x = -20; x <= 20; ++x) {
                const glm::vec3 c = shot.at(static_cast<int>(marker.x) + x, static_cast<int>(marker.y) + y);
                yellow += c.x > 150.0f && c.y > 130.0f && c.z < 80.0f;
            }
        EXPECT_GE(yellow, 60) << name;
    }
}

// Near the rim a white pawn's model leans over the cell a selected white
// queen may go to; a click on the pawn's picture there moves the queen.
TEST(WindowLooks, AClickAtTheRimLandsOnTheLitCell) {
    for (const RuleSet& set : kRuleSets) {
        const std::string name(set.profile->name);
        SceneBoard board(*set.profile);
        rimPosition(board);
        const Rim rim = findRim(board, board.object("whitepawn1"), 7, 9);
        ASSERT_FALSE(rim.overCell.empty()) << name;
        const glm::vec2 click = rim.overCell[rim.overCell.size() / 2];
        std::vector<Placed> pieces;
        for (const auto& [key, r, col] : kRimPieces) pieces.push_back({key, r, col});
        ShotScript script("orb_looks_rim_" + name);
        script.line("start " + name);
        script.line("wait 1.1");
        place(script, pieces);
        script.line("tap white_queen0");
        script.shot("rim_lit");
        script.line("tapxy " + std::to_string(click.x) + " " + std::to_string(click.y));
        script.line("frames 2");
        script.shot("rim_moved");
        script.line("state");
        const Outcome run = runGame("--script '" + script.write() + "' --size " + kSize);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("whitequeen0 1 7 9\n"), std::string::npos) << name << run.output;
        EXPECT_NE(run.output.find("whitepawn1 1 7 10\n"), std::string::npos) << name;
        for (const std::string& shot : script.shots())
            EXPECT_TRUE(script.picture(shot).loaded()) << name << " " << shot;
    }
}

}  // namespace
}  // namespace orb::test
