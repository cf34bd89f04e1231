#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "board/cell_names.h"
#include "support/board.h"
#include "support/game.h"
#include "support/rim.h"
#include "view/looks.h"
#include "view/pick.h"

namespace orb {
namespace {

using test::field;
using test::Game;
using test::findRim;
using test::Rim;
using test::rimPosition;
using test::aroundTheFoot;

// The first collider on the ray of a tap on a cell: from outside the ball
// straight at the cell's centre.
std::optional<Hit> tapCell(Game& g, int r, int c) {
    glm::vec3 at = g.object(cellName(r, c)).worldPosition();
    glm::vec3 out = glm::normalize(at);
    const std::vector<Hit> hits = g.engine().raycastAll(Ray{at + out * 10.0f, -out});
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

TEST(Picking, APieceHidesItsCellAndEmptyCellsAreHitThemselves) {
    for (const Profile* p : {&profiles::aloneInfinity, &profiles::aloneClassic}) {
        Game g(*p);
        std::map<std::pair<int, int>, std::string> occupant;
        for (const PieceId& id : g.c().position.registry().declared()) {
            const Entry& e = *g.c().position.registry().at(id);
            if (e.alive()) occupant[{e.row(), e.col()}] = objectName(*p, id);
        }
        for (int r = 1; r <= 12; ++r)
            for (int c = 1; c <= 24; ++c) {
                auto hit = tapCell(g, r, c);
                ASSERT_TRUE(hit) << r << "," << c;
                auto it = occupant.find({r, c});
                EXPECT_EQ(hit->object->name(), it == occupant.end() ? cellName(r, c) : it->second)
                    << p->name << " " << r << "," << c;
            }
    }
}

TEST(Picking, NeighboursOnAPolarRowDoNotHideEachOther) {
    Game g(profiles::aloneClassic);
    Controller& c = g.c();
    // Stand pieces on every other cell of both polar rows; the cells between stay pickable.
    int n = 1;
    for (int row : {1, 12})
        for (int col = 1; col <= 24; col += 2) {
            PieceId id{Side::White, Kind::Pawn, n};
            if (n > 14) id = {Side::Black, Kind::Pawn, n - 14};
            ++n;
            Position::Edit(c.position, c.engine.log()).set(id, 1, row, col);
            placePivot(c.scene, c.position, id, row, col);
        }
    for (int row : {1, 12})
        for (int col = 1; col <= 24; ++col) {
            auto hit = tapCell(g, row, col);
            ASSERT_TRUE(hit);
            bool occupied = col % 2 == 1;
            EXPECT_EQ(hit->object->name().find("pawn") != std::string::npos, occupied) << row << "," << col;
            if (!occupied) {
                EXPECT_EQ(hit->object->name(), cellName(row, col));
            }
        }
}

TEST(Picking, AClickOnALitCellLandsThereWhereAPieceOfTheSameSideLeansOverIt) {
    for (const Profile* p : {&profiles::aloneInfinity, &profiles::aloneClassic}) {
        test::SceneBoard b(*p);
        rimPosition(b);
        const std::string pawn = b.object("whitepawn1");
        const Rim rim = findRim(b, pawn, 7, 9);
        ASSERT_FALSE(rim.overCell.empty()) << p->name << ": the pawn covers none of the cell";
        ASSERT_FALSE(rim.overOwn.empty()) << p->name;
        Engine& e = b.game().engine();
        const Object& camera = *e.scene()->activeCamera();
        auto pick = [&](glm::vec2 at) {
            return pickTarget(b.c().position, b.c().move.selected, b.c().scene, screenRay(camera, at, e.screenSize()))
                ->object->name();
        };

        // Nothing selected: the pawn takes the click wherever it is drawn.
        for (glm::vec2 at : rim.overCell) EXPECT_EQ(pick(at), pawn) << p->name;

        ASSERT_TRUE(b.select("whitequeen0").count({7, 9})) << p->name;
        for (glm::vec2 at : rim.overCell) EXPECT_EQ(pick(at), cellName(7, 9)) << p->name << " " << at.x << "," << at.y;
        // Over its own cell the pawn is still there to be picked.
        for (glm::vec2 at : rim.overOwn) EXPECT_EQ(pick(at), pawn) << p->name << " " << at.x << "," << at.y;

        // A piece of the other side is no piece of the selection's: it keeps the click.
        Position::Edit(b.c().position, b.c().engine.log()).set(b.id("whitepawn1"), 0, 0, 0);
        parkPivot(b.c().scene, b.id("whitepawn1"));
        b.put("blackpawn1", 7, 10);
        placePivot(b.c().scene, b.c().position, b.id("blackpawn1"), 7, 10);
        b.select("whitequeen0");
        for (glm::vec2 at : rim.overCell) EXPECT_EQ(pick(at), b.object("blackpawn1")) << p->name;
    }
}

// The click itself, through the pointer: the queen moves to the lit cell.
TEST(Picking, TheMoveIsMadeByAClickWherethePawnLeansOverTheCell) {
    for (const Profile* p : {&profiles::aloneInfinity, &profiles::aloneClassic}) {
        test::SceneBoard b(*p);
        b.game().seconds(1.1);  // the sides are set: clicks count
        rimPosition(b);
        const Rim rim = findRim(b, b.object("whitepawn1"), 7, 9);
        ASSERT_FALSE(rim.overCell.empty());
        Input& in = b.game().engine().input();
        auto click = [&](glm::vec2 at) {
            in.setPointerPosition(at);
            in.setPointerButton(0, true);
            b.game().frames(1);
            in.setPointerButton(0, false);
            b.game().frames(1);
        };
        b.select("whitequeen0");
        click(rim.overCell[rim.overCell.size() / 2]);
        const Entry& queen = *b.c().position.registry().at(b.id("whitequeen0"));
        EXPECT_EQ(std::pair(queen.row(), queen.col()), std::pair(7, 9)) << p->name;
    }
}

// Only these pieces on the board, their models on their cells and every
// other model parked off the ball.
void standAlone(test::SceneBoard& b, std::initializer_list<std::tuple<const char*, int, int>> pieces) {
    for (const PieceId& id : b.c().position.registry().declared())
        if (b.c().scene.findObject(pivotName(b.c().profile, id))) parkPivot(b.c().scene, id);
    for (const auto& [key, r, col] : pieces) {
        b.put(key, r, col);
        b.c().scene.findObject(pivotName(b.c().profile, b.id(key)))->localPosition = glm::vec3(0.0f);
        placePivot(b.c().scene, b.c().position, b.id(key), r, col);
    }
}

// A click of the pointer at a screen point.
void clickAt(test::SceneBoard& b, glm::vec2 at) {
    Input& in = b.game().engine().input();
    in.setPointerPosition(at);
    in.setPointerButton(0, true);
    b.game().frames(1);
    in.setPointerButton(0, false);
    b.game().frames(1);
}

// A tap on the cell round a piece's foot, outside its model, selects the
// piece as a tap on the model does, when the piece is the mover's: with
// nothing selected, and with another piece selected. A tap on the cell of a
// piece of the side not to move is a cell click, as before.
TEST(Picking, ATapOnTheCellOfTheMoversPieceSelectsIt) {
    // The knight tapped is the mover's; a pawn of the mover's side is selected first.
    const char *mover = "whiteknight1", *other = "whitepawn1";
    for (const Profile* p : {&profiles::aloneClassic, &profiles::aloneInfinity, &profiles::singlePlayer,
                             &profiles::singleInfinity}) {
        SCOPED_TRACE(p->name);
        test::SceneBoard b(*p);
        b.game().seconds(1.1);  // the sides are set: clicks count
        // The knight in the middle of the view, the others near it.
        standAlone(b, {{mover, 6, 13}, {other, 7, 12}, {"blackpawn1", 5, 12}, {"whiteking", 9, 3}, {"blackking", 3, 20}});
        const std::vector<glm::vec2> foot = aroundTheFoot(b.game().engine(), b.object(mover), 6, 13);
        ASSERT_GT(foot.size(), 10u) << "no cell shows round the knight's foot";
        const test::CellList onThePiece = b.select(mover);
        ASSERT_FALSE(onThePiece.empty());
        for (const glm::vec2 at : {foot.front(), foot[foot.size() / 2], foot.back()}) {
            for (const std::optional<const char*> first : {std::optional<const char*>{}, std::optional{other}}) {
                if (first) b.select(*first);
                else {
                    setShader(b.c().scene, field(b.c(), "selected"), kShaderDiffuse);
                    resetSpaceHighlights(b.c().probes, b.c().scene);
                    b.c().move.selected.reset();
                }
                clickAt(b, at);
                EXPECT_EQ(field(b.c(), "selected"), b.object(mover)) << at.x << "," << at.y;
                EXPECT_EQ(b.lit(), onThePiece) << at.x << "," << at.y;
                EXPECT_EQ(b.c().scene.findObject(b.object(mover))->renderer->material->shader, kShaderGlow);
                if (first) {
                    EXPECT_EQ(b.c().scene.findObject(b.object(*first))->renderer->material->shader, kShaderDiffuse);
                }
            }
        }
        // The knight stays where it stood: the tap was no move.
        const Entry& knight = *b.c().position.registry().at(b.id(mover));
        EXPECT_EQ(std::pair(knight.row(), knight.col()), std::pair(6, 13));
    }
}

// In pass-and-play, with black to move, the cell of a black piece selects
// it and the cell of a white piece selects nothing.
TEST(Picking, ATapOnTheCellOfAPieceOfTheSideNotToMoveSelectsNothing) {
    test::SceneBoard b(profiles::aloneInfinity);
    b.game().seconds(1.1);
    standAlone(b, {{"whiteknight1", 6, 13}, {"blackknight1", 6, 12}, {"whiteking", 9, 3}, {"blackking", 3, 20}});
    b.c().position.setSideToMove(2);
    b.game().frames(1);
    ASSERT_EQ(b.c().move.turncolor, Side::Black);
    Engine& e = b.game().engine();
    const std::vector<glm::vec2> white = aroundTheFoot(e, b.object("whiteknight1"), 6, 13);
    const std::vector<glm::vec2> black = aroundTheFoot(e, b.object("blackknight1"), 6, 12);
    ASSERT_FALSE(white.empty());
    ASSERT_FALSE(black.empty());
    clickAt(b, white[white.size() / 2]);
    EXPECT_EQ(field(b.c(), "selected"), "dang");
    clickAt(b, black[black.size() / 2]);
    EXPECT_EQ(field(b.c(), "selected"), b.object("blackknight1"));
}

}  // namespace
}  // namespace orb
