#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "board/setup.h"
#include "support/game.h"

namespace orb {
namespace {

using test::Game;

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
            placePivot(c, id, row, col);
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

}  // namespace
}  // namespace orb
