// What the validation does around the kinds: which piece it judges, what it
// leaves alone, the computer's trial exclusion and the online Classic log line.
#include <string>

#include "board/piece_lookup.h"
#include "kind_cases.h"

namespace orb::test {
namespace {

const PieceId kRook{Side::White, Kind::Rook, 1};

TEST(Validation, JudgesOnlyAPieceOfTheSideToMove) {
    for (const Profile* p : kAll) {
        Board b(*p);
        b.place(kRook, {5, 3});
        b.load(kRook, {5, 6});
        for (const std::optional<Side> colour : {std::optional(Side::Black), std::optional<Side>()}) {
            b.c.move.turncolor = colour;
            EXPECT_FALSE(b.range(kRook).verdict)
                << p->name << " with turncolor " << (colour ? sideWord(*colour) : "none");
        }
        // The validation judges the piece a name resolved to: these name none,
        // so no move of theirs reaches it.
        for (const char* key : {"dang", "whitething1", "Whiterook1"})
            EXPECT_FALSE(findPiece(b.c.position, key)) << p->name << " with " << key;
    }
}

// The validation decides only the moves its patterns name: for anything
// else it gives no verdict, which leaves the caller's as it was.
TEST(Validation, LeavesIsValidAloneWhereNoPatternNamesTheMove) {
    struct Try {
        PieceId piece;
        Cell from, to;
        bool infinity;
    };
    for (const Profile* p : kAll) {
        Board b(*p);
        for (const Try& t : {Try{kRook, {5, 3}, {6, 4}, false},
                             Try{{Side::White, Kind::Bishop, 1}, {5, 5}, {5, 8}, false},
                             Try{{Side::White, Kind::Queen, 0}, {5, 5}, {7, 6}, false},
                             Try{{Side::White, Kind::King, 0}, {6, 8}, {8, 8}, false},
                             Try{{Side::White, Kind::Knight, 1}, {5, 5}, {5, 7}, false},
                             Try{{Side::White, Kind::Pawn, 1}, {5, 10}, {6, 11}, false},
                             Try{{Side::White, Kind::Delegate, 1}, {6, 10}, {5, 10}, true},
                             Try{{Side::White, Kind::Ghost, 1}, {6, 10}, {7, 11}, true},
                             Try{{Side::White, Kind::Genie, 1}, {5, 5}, {6, 7}, true},
                             Try{{Side::White, Kind::Matador, 1}, {6, 12}, {9, 15}, true}}) {
            if (t.infinity && !p->infinity()) continue;
            b.clear();
            b.place(t.piece, t.from);
            b.load(t.piece, t.to);
            EXPECT_FALSE(b.range(t.piece).verdict)
                << p->name << ": " << pieceKey(*p, t.piece) << " " << t.to;
        }
        // A piece of the side not to move is not judged either way.
        b.clear();
        b.others({{5, 5}});
        b.place({Side::Black, Kind::Rook, 2}, {5, 3});
        b.load({Side::Black, Kind::Rook, 2}, {5, 8});
        EXPECT_FALSE(b.range({Side::Black, Kind::Rook, 2}).verdict) << p->name;
    }
}

TEST(Validation, APieceOffTheBoardHasNoMoves) {
    for (const Profile* p : kAll) {
        Board b(*p);
        for (Kind k : {Kind::King, Kind::Pawn, Kind::Rook, Kind::Queen, Kind::Knight}) {
            PieceId id{Side::White, k, k == Kind::King || k == Kind::Queen ? 0 : 1};
            Position::Edit(b.c.position, b.c.engine.log()).set(id, 0, 0, 0);
            EXPECT_FALSE(b.valid(id, {1, 1})) << p->name << " " << pieceKey(*p, id);
            EXPECT_FALSE(b.valid(id, {1, 2})) << p->name << " " << pieceKey(*p, id);
        }
    }
}

// Offline, while the computer simulates a move, no piece on row `movingX` or
// in column `movingY` stands in a way; the straight and diagonal checks over
// the poles of the queen, bishop and matador see every piece but the one on
// the cell the simulated move has left.
TEST(TrialExclusion, LeavesOutTheRowAndColumnOfTheSimulatedMove) {
    struct Trial {
        PieceId piece;
        Case move;
        int movingX, movingY;
        bool offline, online;  // the verdicts
    };
    const PieceId queen{Side::White, Kind::Queen, 0}, bishop{Side::White, Kind::Bishop, 1},
        matador{Side::White, Kind::Matador, 1}, ghost{Side::White, Kind::Ghost, 1},
        ninja{Side::White, Kind::Ninja, 1};
    const std::vector<Trial> trials = {
        {kRook, {{3, 7}, {3, 11}, {{3, 9}}}, 3, 5, true, false},
        {kRook, {{6, 5}, {10, 5}, {{8, 5}}}, 3, 5, true, false},
        {kRook, {{3, 9}, {9, 9}, {{6, 9}}}, 0, 9, true, false},
        {kRook, {{5, 3}, {5, 10}, {{5, 9}}}, 5, 0, true, false},
        {kRook, {{5, 3}, {5, 10}, {{5, 9}}}, 0, 0, false, false},
        {kRook, {{3, 5}, {4, 17}, {{2, 5}}}, 2, 0, true, false},  // the rook's own way over the pole
        {queen, {{3, 9}, {7, 9}, {{5, 9}}}, 5, 0, true, false},
        {queen, {{3, 9}, {7, 9}, {{5, 9}}}, 0, 9, true, false},
        {queen, {{3, 9}, {7, 9}, {{5, 9}}}, 0, 0, false, false},
        {queen, {{2, 5}, {3, 17}, {{1, 17}}}, 1, 17, true, false},
        {queen, {{2, 5}, {3, 17}, {{1, 17}}}, 1, 5, false, false},
        {queen, {{2, 5}, {3, 17}, {{1, 17}}}, 3, 17, false, false},
        {bishop, {{2, 2}, {8, 8}, {{7, 7}}}, 7, 0, true, false},
        {bishop, {{1, 5}, {3, 18}, {{2, 17}}}, 2, 17, true, false},
        {bishop, {{1, 5}, {3, 18}, {{2, 17}}}, 2, 0, false, false},
        {matador, {{6, 12}, {8, 14}, {{7, 13}}}, 7, 0, true, false},
        {matador, {{6, 12}, {8, 14}, {{7, 13}}}, 0, 13, true, false},
        {matador, {{2, 5}, {1, 17}, {{1, 5}, {1, 4}}}, 1, 0, false, false},
        {matador, {{2, 5}, {1, 17}, {{1, 5}, {1, 4}}}, 1, 5, true, false},  // straight through the cell left
        {matador, {{2, 5}, {1, 17}, {{1, 5}, {1, 4}, {1, 6}}}, 1, 4, false, false},
        {ninja, {{5, 5}, {8, 8}, {{6, 6}, {8, 8}}}, 6, 0, true, false},
        {ninja, {{5, 5}, {8, 8}, {{6, 6}, {8, 8}}}, 8, 0, true, false},  // no piece to take: a glide
        {ninja, {{3, 5}, {1, 18}, {{2, 6}, {1, 18}}}, 2, 0, true, false},
        {ninja, {{3, 5}, {1, 18}, {{2, 6}, {1, 18}}}, 0, 18, true, false},
        {ghost, {{2, 5}, {3, 17}, {{1, 5}, {3, 17}}}, 3, 0, true, false},
        {ghost, {{2, 5}, {3, 17}, {{1, 5}, {3, 17}}}, 0, 5, true, false},
    };
    for (const Profile* p : kAll) {
        Board b(*p);
        for (const Trial& t : trials) {
            if (t.piece.kind != Kind::Rook && t.piece.kind != Kind::Queen && t.piece.kind != Kind::Bishop &&
                !p->infinity())
                continue;
            b.clear();
            b.others(t.move.others);
            b.c.position.setPassOver(t.movingX, t.movingY);
            EXPECT_EQ(b.valid(t.piece, t.move.from, t.move.to), p->offline() ? t.offline : t.online)
                << p->name << ": " << pieceKey(*p, t.piece) << " " << t.move << " moving " << t.movingX << ","
                << t.movingY;
        }
    }
}

// The validation tells when it runs to its end, for the online Classic
// controller's "end range valid": not after a pawn, a bishop, an accepted
// knight leap, a king step off the pole or a rook way over the pole that a
// piece blocks.
TEST(Validation, OnlineClassicLogsWhenItRunsToTheEnd) {
    struct Logged {
        PieceId piece;
        Case move;
        bool logs;
    };
    const PieceId pawn{Side::White, Kind::Pawn, 1}, bishop{Side::White, Kind::Bishop, 1},
        knight{Side::White, Kind::Knight, 1}, queen{Side::White, Kind::Queen, 0}, king{Side::White, Kind::King, 0};
    const std::vector<Logged> cases = {
        {kRook, {{5, 3}, {5, 8}}, true},
        {kRook, {{5, 3}, {5, 8}, {{5, 5}}}, true},
        {kRook, {{3, 5}, {4, 17}}, true},
        {kRook, {{3, 5}, {4, 17}, {{2, 5}}}, false},
        {bishop, {{5, 5}, {8, 8}}, false},
        {bishop, {{5, 5}, {5, 8}}, false},
        {queen, {{5, 5}, {8, 8}}, true},
        {queen, {{5, 5}, {7, 6}}, true},
        {knight, {{5, 5}, {7, 6}}, false},
        {knight, {{5, 5}, {7, 7}}, true},
        {king, {{6, 8}, {5, 8}}, false},
        {king, {{1, 5}, {1, 17}}, true},
        {king, {{6, 8}, {8, 8}}, true},
        {pawn, {{5, 5}, {5, 6}}, false},
        {pawn, {{5, 5}, {7, 7}}, false},
        {{Side::Black, Kind::Rook, 1}, {{5, 3}, {5, 8}}, true},
        {{Side::Black, Kind::Pawn, 1}, {{5, 3}, {5, 4}}, true},
    };
    for (const Profile* p : kAll) {
        Board b(*p);
        for (const Logged& k : cases) {
            b.clear();
            b.others(k.move.others);
            b.valid(k.piece, k.move.from, k.move.to);
            EXPECT_EQ(!b.ended, k.logs) << p->name << ": " << pieceKey(*p, k.piece) << " " << k.move;
        }
    }
}

}  // namespace
}  // namespace orb::test
