#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "board/setup.h"
#include "support/board.h"
#include "support/game.h"
#include "support/rim.h"
#include "view/pick.h"

namespace orb {
namespace {

using test::Game;
using test::findRim;
using test::Rim;
using test::rimPosition;

// The ray of a tap on a cell: from outside the ball straight at the cell's centre.
std::optional<Hit> tapCell(Game& g, int r, int c) {
    glm::vec3 at = g.object(cellName(r, c)).worldPosition();
    glm::vec3 out = glm::normalize(at);
    return g.engine().raycast(Ray{at + out * 10.0f, -out});
}

TEST(Picking, APieceHidesItsCellAndEmptyCellsAreHitThemselves) {
    for (const Profile* p : {&profiles::aloneInfinity, &profiles::aloneClassic}) {
        Game g(*p);
        std::map<std::pair<int, int>, std::string> occupant;
        for (const PieceId& id : g.c().registry.declared()) {
            const Entry& e = *g.c().registry.at(id);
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
            c.registry.at(id)->set(1, row, col);
            placePivot(c, c, id, row, col);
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
            return pickTarget(b.c(), b.c(), b.c(), screenRay(camera, at, e.screenSize()))->object->name();
        };

        // Nothing selected: the pawn takes the click wherever it is drawn.
        for (glm::vec2 at : rim.overCell) EXPECT_EQ(pick(at), pawn) << p->name;

        ASSERT_TRUE(b.select("whitequeen0").count({7, 9})) << p->name;
        for (glm::vec2 at : rim.overCell) EXPECT_EQ(pick(at), cellName(7, 9)) << p->name << " " << at.x << "," << at.y;
        // Over its own cell the pawn is still there to be picked.
        for (glm::vec2 at : rim.overOwn) EXPECT_EQ(pick(at), pawn) << p->name << " " << at.x << "," << at.y;

        // A piece of the other side is no piece of the selection's: it keeps the click.
        b.c().registry.at(b.id("whitepawn1"))->set(0, 0, 0);
        parkPivot(b.c(), b.id("whitepawn1"));
        b.put("blackpawn1", 7, 10);
        placePivot(b.c(), b.c(), b.id("blackpawn1"), 7, 10);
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
        const Entry& queen = *b.c().registry.at(b.id("whitequeen0"));
        EXPECT_EQ(std::pair(queen.row(), queen.col()), std::pair(7, 9)) << p->name;
    }
}

}  // namespace
}  // namespace orb
