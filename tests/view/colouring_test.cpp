/*
 * Checks the board's colours in two stages. boardColor is called alone first, for chosen cells,
 * then for the whole 12 by 24 grid, where totals and neighbours are compared. After that setColors
 * paints a loaded scene, and the tests read the materials back from both cell sets, "row…" and
 * "xrow…". The last test takes parts out of the scene first and counts the log lines that two
 * passes leave.
 */
#include <gtest/gtest.h>

#include <map>

#include "board/cell_names.h"
#include "engine/false_warnings.h"
#include "support/game.h"
#include "view/colouring.h"

namespace orb {
namespace {

using test::Game;
namespace bc = board_colors;

TEST(BoardColouring, PatternRules) {
    struct Case {
        int r, c;
        Color color;
    };
    const Case cases[] = {
        {1, 1, bc::blue},    {1, 2, bc::white},   {1, 3, bc::black},   {1, 7, bc::orange},  {1, 13, bc::black},
        {1, 19, bc::black},  {2, 1, bc::white},   {2, 7, bc::white},   {2, 13, bc::blue},   {2, 19, bc::orange},
        {5, 1, bc::blue},    {5, 2, bc::white},   {5, 3, bc::red},     {5, 7, bc::orange},  {5, 13, bc::red},
        {8, 1, bc::white},   {8, 2, bc::green},   {8, 13, bc::blue},   {8, 19, bc::orange}, {8, 24, bc::green},
        {12, 13, bc::blue},  {12, 19, bc::orange}, {12, 24, bc::black}, {12, 1, bc::white},
    };
    for (const auto& k : cases) EXPECT_EQ(boardColor(k.r, k.c), k.color) << "row " << k.r << " col " << k.c;
    // The table above names its colours by the same constants, so a changed constant could pass
    // there; these literals pin the channels themselves.
    EXPECT_FLOAT_EQ(bc::orange.g, 0.294f);
    EXPECT_FLOAT_EQ(bc::green.r, 0.04f);
    EXPECT_FLOAT_EQ(bc::green.g, 0.39f);
}

TEST(BoardColouring, CountsAndNoTwoNeighboursAlike) {
    std::map<std::tuple<float, float, float>, int> count;
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 24; ++c) {
            Color k = boardColor(r, c);
            ++count[{k.r, k.g, k.b}];
            EXPECT_EQ(k.a, 1.0f);
            // c % 24 + 1 is the next column round the board: 23 gives 24, and 24 gives 1.
            EXPECT_NE(k, boardColor(r, c % 24 + 1)) << r << "," << c;  // the seam too
            // Row 12 has no row below it; neighbours over a pole are not compared.
            if (r < 12) {
                EXPECT_NE(k, boardColor(r + 1, c)) << r << "," << c;
            }
        }
    auto n = [&](Color k) { return count[{k.r, k.g, k.b}]; };
    // The six totals add up to 288, which is 12 times 24, so no cell can have a seventh colour.
    EXPECT_EQ(n(bc::white), 132);
    EXPECT_EQ(n(bc::black), 110);
    EXPECT_EQ(n(bc::blue), 12);
    EXPECT_EQ(n(bc::orange), 12);
    EXPECT_EQ(n(bc::green), 12);
    EXPECT_EQ(n(bc::red), 10);
}

TEST(BoardColouring, PaintsBothSetsAndWipesMarkersButNotShaders) {
    Game g(profiles::aloneClassic);
    Controller& c = g.c();
    Object& marked = g.object("row4col4");
    // Neither value is what a fresh pass would leave, so the checks show that the colour is
    // replaced and the shader kept.
    marked.renderer->material->color = {0.5f, 0.5f, 0.5f, 1.0f};
    marked.renderer->material->shader = kShaderGlow;
    setColors(c.scene);
    EXPECT_EQ(marked.renderer->material->color, boardColor(4, 4));
    EXPECT_EQ(marked.renderer->material->shader, kShaderGlow);
    for (int r = 1; r <= 12; ++r)
        for (int col = 1; col <= 24; ++col) {
            EXPECT_EQ(g.object(cellName(r, col)).renderer->material->color, boardColor(r, col));
            ORB_FALSE_RESTRICT_BEGIN
            EXPECT_EQ(g.object("x" + cellName(r, col)).renderer->material->color, boardColor(r, col));
            ORB_FALSE_RESTRICT_END
        }
    // The marker object belongs to neither set.
    Object& zero = g.object("row0col0");
    zero.renderer->material->color = {1, 0, 1, 1};
    setColors(c.scene);
    EXPECT_EQ(zero.renderer->material->color, (Color{1, 0, 1, 1}));
}

TEST(BoardColouring, MissingCellIsLoggedOnceAndSkipped) {
    Game g(profiles::aloneInfinity);
    Controller& c = g.c();
    g.scene().destroy(g.object("row3col5"));
    g.object("xrow12col24").renderer.reset();
    // Three kinds of damage: no object, an object without a renderer, and a renderer without a
    // material.
    g.object("xrow1col1").renderer->material.reset();
    Object& after = g.object("row3col6");
    after.renderer->material->color = {0.5f, 0.5f, 0.5f, 1.0f};
    // Empties the log, so the count below covers the two passes alone.
    g.engine().log().drain();
    setColors(c.scene);
    setColors(c.scene);
    EXPECT_EQ(after.renderer->material->color, boardColor(3, 6));  // the pass goes on
    EXPECT_EQ(g.object("xrow12col23").renderer->material->color, boardColor(12, 23));
    auto lines = g.engine().log().drain();
    EXPECT_EQ(lines.size(), 3u);  // once per missing part, not once per pass
}

}  // namespace
}  // namespace orb
