// The move checks and a selection's highlighting against the reference (the
// plain code they replaced, in reference/), on random positions of all six
// controllers: the same verdicts, the same lit cells, the same fields left
// behind and the same log lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "board/census.h"
#include "reference/reference.h"
#include "rules/board_fixture.h"
#include "support/census_by_hand.h"
#include "support/board.h"

namespace orb::test {
namespace {

using Rng = std::mt19937;

int pick(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Every piece that holds an entry of the registry.
std::vector<PieceId> entries(const Controller& c) { return c.position.registry().declared(); }

// A random position: a share of the pieces alive on their own cells, crowded
// toward the poles at times; a few entries hold what taken and promoted pieces
// leave ((0, 0, 0), offline (0, 1200, 1200)), a few alive ones stand off the
// board or share a cell.
std::vector<std::pair<PieceId, Entry>> randomPosition(const Controller& c, Rng& rng) {
    std::vector<std::pair<PieceId, Entry>> out;
    std::set<std::pair<int, int>> used;
    const int share = pick(rng, 5, 90);
    const bool polar = pick(rng, 0, 2) == 0;
    for (const PieceId& id : entries(c)) {
        Entry e;
        const int roll = pick(rng, 1, 100);
        if (roll <= share) {
            for (int tries = 0; tries < 50; ++tries) {
                int r = polar && pick(rng, 0, 1) ? std::array{1, 2, 3, 10, 11, 12}[static_cast<size_t>(pick(rng, 0, 5))]
                                                 : pick(rng, 1, 12);
                int col = pick(rng, 1, 24);
                if (used.insert({r, col}).second || pick(rng, 1, 40) == 1) {
                    e.set(1, r, col);
                    break;
                }
            }
        } else if (roll <= share + 3) {
            e.set(0, 1200, 1200);
        } else if (roll <= share + 4) {
            e.set(1, pick(rng, -1, 13), pick(rng, -1, 25));
        }
        out.push_back({id, e});
    }
    return out;
}

void lay(Controller& c, const std::vector<std::pair<PieceId, Entry>>& position) {
    Position::Edit board(c.position, c.engine.log());
    for (const auto& [id, e] : position) board.set(id, e);
}

// What the loaded piece may be: any piece of the registry, or none.
std::vector<std::optional<PieceId>> loadable(const Controller& c) {
    std::vector<std::optional<PieceId>> out{std::nullopt};
    for (const PieceId& id : entries(c)) out.push_back(id);
    return out;
}

std::string lines(Engine& e) {
    std::string out;
    for (const auto& l : e.log().drain()) out += l.text + "\n";
    return out;
}

TEST(Differential, VerdictsOfTheMoveChecks) {
    Rng rng(99120);
    for (const Profile* p : kAll) {
        SCOPED_TRACE(std::string(p->name));
        Board b(*p);
        Controller& c = b.c;
        const std::vector<std::optional<PieceId>> loads = loadable(c);
        const std::vector<PieceId> pieces = entries(c);
        for (int round = 0; round < 60; ++round) {
            lay(c, randomPosition(c, rng));
            if (round % 3 == 2) {
                // Census slots apart from the registry, written in place, then told.
                for (int n = pick(rng, 1, 4); n > 0; --n) {
                    const size_t slot = static_cast<size_t>(pick(rng, 0, static_cast<int>(censusSlots(p->rules).size()) - 1));
                    const bool off = pick(rng, 0, 3) == 0;
                    const int row = off ? 0 : pick(rng, 1, 12);
                    CensusByHand::write(c.position, slot, row, off ? 0 : pick(rng, 1, 24));
                }
                CensusByHand::tell(c.position);
            }
            b.engine.log().drain();
            for (int n = 0; n < 1500; ++n) {
                // A try of a piece on the board from its cell, or of any text from anywhere.
                const PieceId& id = pieces[static_cast<size_t>(pick(rng, 0, static_cast<int>(pieces.size()) - 1))];
                const Entry& e = *c.position.registry().at(id);
                const bool ofPiece = pick(rng, 0, 5) != 0;
                c.move.chosenPiece =
                    ofPiece ? id : loads[static_cast<size_t>(pick(rng, 0, static_cast<int>(loads.size()) - 1))];
                const int side = pick(rng, 0, 9);
                c.move.turncolor = side < 5   ? std::optional(Side::White)
                                   : side < 9 ? std::optional(Side::Black)
                                              : std::nullopt;
                const ball::Cell from = ofPiece ? ball::Cell{e.row(), e.col()}
                                                : ball::Cell{pick(rng, 0, 13), pick(rng, 0, 25)};
                const ball::Cell to{pick(rng, 0, 13), pick(rng, 0, 25)};
                c.move.currentPosition = from;
                c.move.tryPosition = to;
                c.position.clearPassOver();
                if (pick(rng, 1, 4) == 1) {
                    const int row = pick(rng, 0, 12);
                    c.position.setPassOver(row, pick(rng, 0, 24));
                }
                std::ostringstream what;
                what << reference::chosenKey(c) << " turn " << (c.move.turncolor ? sideWord(*c.move.turncolor) : "none")
                     << " " << from << " to " << to << " moving "
                     << c.position.movingX() << "," << c.position.movingY() << " round " << round;

                const bool before = pick(rng, 0, 1) == 1;
                c.move.isValid = before;
                reference::rangeValid(c);
                const bool expected = c.move.isValid;
                const std::string expectedLog = lines(b.engine);
                // The game judges only the piece a name resolved to: the
                // text of another name never reaches the validation.
                if (ofPiece) {
                    const Ruling r = b.range(id);
                    ASSERT_EQ(r.verdict.value_or(before), expected) << what.str();
                    const bool logs = !r.ends && p->online() && p->classic();
                    ASSERT_EQ(logs ? "end range valid\n" : "", expectedLog) << what.str();
                }

                reference::checkspot(c);
                const bool expectedSpot = c.move.isValid;
                ASSERT_EQ(expected && !b.spot(), expectedSpot) << what.str();
                b.engine.log().drain();

                const Side s = pick(rng, 0, 1) ? Side::White : Side::Black;
                for (bool own : {false, true}) {
                    ASSERT_EQ(moveAllowed(c.position, id.kind, s, from, to, own),
                              reference::moveAllowed(c, id.kind, s, from, to, own))
                        << what.str() << " typed " << kindWord(id.kind) << " " << sideWord(s) << " own " << own;
                }
                ASSERT_EQ(sideHolds(c.position, s, to), reference::sideHolds(c, s, to)) << what.str();
            }
        }
    }
}

#ifndef NDEBUG
// Debug builds stop a check that would read census cells out of step with
// the slots: slots written and the checks not told.
TEST(DifferentialDeathTest, CensusWrittenWithoutTellingTheChecks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Board b(profiles::aloneClassic);
    b.place({Side::White, Kind::Rook, 1}, {5, 5});
    CensusByHand::write(b.c.position, 40, 5, 7);
    EXPECT_DEATH(b.valid({Side::White, Kind::Rook, 1}, {5, 9}), "census cells apart from the census slots");
    CensusByHand::tell(b.c.position);
    EXPECT_FALSE(b.valid({Side::White, Kind::Rook, 1}, {5, 9}));
}
#endif

// The fields a selection reads or leaves, and the cells' shaders, as text.
std::string selectionState(SceneBoard& b) {
    Controller& c = b.c();
    std::ostringstream out;
    out << "toohigh " << c.probes.toohigh << " gothigh " << c.probes.gothigh << " highLight " << c.probes.highLightX
        << "," << c.probes.highLightY << " marker " << c.probes.highLightMarker << " REM " << c.probes.REM
        << " selected " << field(c, "selected") << " chosenPiece " << field(c, "chosenPiece") << " aliveState "
        << c.move.aliveState << " current " << c.move.currentPosition.row << "," << c.move.currentPosition.col
        << " isValid "
        << c.move.isValid << "\nranged";
    for (int v : c.probes.rangedMoves) out << " " << v;
    out << "\nrelay ";
    if (auto id = c.position.registry().identify(c.move.relayChosenPiece)) out << pieceKey(c.profile, *id);
    out << "\nlit " << describe(b.lit()) << "\nshaders";
    for (const PieceId& id : c.position.registry().declared())
        if (const Object* o = c.scene.findObject(objectName(c.profile, id)); o && o->renderer && o->renderer->material)
            out << " " << o->renderer->material->shader[0];
    for (const Object* o : {c.scene.findObject("xrow3col4"), c.scene.findObject("row0col0")})
        if (o && o->renderer && o->renderer->material) out << " " << o->renderer->material->shader;
    return out.str();
}

TEST(Differential, SelectionsLightLeaveAndLogTheSame) {
    Rng rng(4417);
    for (const Profile* p : kAll) {
        SCOPED_TRACE(std::string(p->name));
        SceneBoard mine(*p), theirs(*p);
        // The names a click's hit may bear: the piece objects of the scene.
        const std::vector<std::string> names = [&] {
            std::vector<std::string> out;
            for (const PieceId& id : scenePieces(*p)) out.push_back(objectName(*p, id));
            return out;
        }();
        const int positions = p->online() ? 6 : 10;
        for (int round = 0; round < positions; ++round) {
            const auto position = randomPosition(mine.c(), rng);
            for (SceneBoard* b : {&mine, &theirs}) lay(b->c(), position);
            std::vector<std::string> selections;
            for (const auto& [id, e] : position)
                if (inScene(*p, id) && (e.alive() || pick(rng, 1, 20) == 1)) selections.push_back(objectName(*p, id));
            for (int n = 0; n < 6; ++n)
                selections.push_back(names[static_cast<size_t>(pick(rng, 0, static_cast<int>(names.size()) - 1))]);
            std::shuffle(selections.begin(), selections.end(), rng);
            for (const std::string& name : selections) {
                // Now and then the other side to move, stale probe flags, a
                // cell lit by something else, the trial exclusion set.
                const Side turn = pick(rng, 0, 3) == 0 ? Side::Black : Side::White;
                const int toohigh = pick(rng, 0, 1), gothigh = pick(rng, 0, 1);
                const std::string stray = cellName(pick(rng, 1, 12), pick(rng, 1, 24));
                const int movingX = pick(rng, 0, 3) == 0 ? pick(rng, 1, 12) : 0;
                for (SceneBoard* b : {&mine, &theirs}) {
                    Controller& c = b->c();
                    c.move.turncolor = turn;
                    c.probes.toohigh = toohigh;
                    c.probes.gothigh = gothigh;
                    c.position.setPassOver(movingX, c.position.movingY());
                    c.scene.findObject(stray)->renderer->material->shader = kShaderGlow;
                    b->game().engine().log().drain();
                }
                reference::SelectPiece(theirs.c(), name);
                SelectPiece(mine.c(), *pieceNamed(mine.c().position, name));
                ASSERT_EQ(selectionState(mine), selectionState(theirs)) << "selected " << name << " round " << round;
                ASSERT_EQ(lines(mine.game().engine()), lines(theirs.game().engine())) << "selected " << name;
            }
        }
    }
}

}  // namespace
}  // namespace orb::test
