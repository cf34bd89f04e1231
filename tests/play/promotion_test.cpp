/*
 * Checks which pieces a move captures or promotes, and what the registry, the scene and the sounds
 * hold afterwards. Pieces are placed with Position::Edit, moveOf works out the move from the
 * position as it stands, and applyMove carries it out; play() joins these last two. The profile
 * matters as much as the cell: offline and online games differ in how many waiting pawns one move
 * promotes, in the entry a promoted pawn leaves behind and in where pieces off the board are
 * parked.
 */
#include <gtest/gtest.h>

#include "board/cell_angles.h"
#include "play/apply.h"
#include "play/capture.h"
#include "play/position.h"
#include "play/promotion.h"
#include "support/game.h"

namespace orb {
namespace {

using test::Game;

// A move of the piece applied as the computer's commit applies it (nothing
// is marked, sent or scheduled), onto `to`.
Move play(Controller& c, const PieceId& piece, ball::Cell to) {
    // Worked out before applyMove changes the position, and returned so that a test can still see
    // what was captured.
    const Move m = moveOf(c.position, piece, to, Source::Computer, c.exchange.killed);
    applyMove(c, m, Source::Computer);
    return m;
}

// A piece `from` with number n steps onto row and col; `promotes` tells whether that column is a
// promotion column for its side.
struct PromotionCase {
    const Profile* profile;
    Kind from;
    Side side;
    int n, row, col;
    bool promotes;
};

// Promotion columns: white 6 or 20, black 8 or 18, on any row.
const PromotionCase kCases[] = {
    {&profiles::aloneClassic, Kind::Pawn, Side::White, 3, 5, 6, true},
    {&profiles::aloneClassic, Kind::Pawn, Side::White, 12, 1, 20, true},
    {&profiles::aloneClassic, Kind::Pawn, Side::White, 3, 5, 8, false},
    {&profiles::aloneClassic, Kind::Pawn, Side::Black, 2, 12, 18, true},
    {&profiles::aloneClassic, Kind::Pawn, Side::Black, 2, 7, 6, false},
    {&profiles::singleInfinity, Kind::Pawn, Side::White, 9, 12, 6, true},
    {&profiles::gamestart, Kind::Pawn, Side::Black, 14, 4, 8, true},
    {&profiles::infinityOnline, Kind::Pawn, Side::White, 5, 3, 20, true},
    {&profiles::aloneInfinity, Kind::Delegate, Side::White, 4, 1, 20, true},
    {&profiles::aloneInfinity, Kind::Delegate, Side::Black, 9, 6, 18, true},
    {&profiles::aloneInfinity, Kind::Delegate, Side::Black, 9, 6, 20, false},
    {&profiles::infinityOnline, Kind::Delegate, Side::Black, 1, 9, 8, true},
};

TEST(Promotion, PawnsBecomeQueensAndDelegatesGeniesOnTheirColumns) {
    for (const auto& k : kCases) {
        const Profile& p = *k.profile;
        SCOPED_TRACE(std::string(p.name) + " " + std::string(kindWord(k.from)) + std::to_string(k.n));
        Game g(p);
        Controller& c = g.c();
        const PieceId from{k.side, k.from, k.n};
        // The new piece takes over the number: pawn 3 becomes queen 3, and delegate 4 becomes
        // genie 4.
        const PieceId to{k.side, k.from == Kind::Pawn ? Kind::Queen : Kind::Genie, k.n};
        // The piece steps onto the cell from the next column.
        Position::Edit(c.position, c.engine.log()).set(from, 1, k.row, k.col - 1);
        // Drops sounds from the set-up, so the list read after the move holds only the move's own.
        g.engine().audio().drain();
        play(c, from, {k.row, k.col});
        const glm::vec3 angles = cellAngles(k.row, k.col);
        auto sounds = g.engine().audio().drain();
        // On a column that promotes only the other side, such as 6 for Black, the piece simply
        // stands there and the queen's entry stays zero.
        if (!k.promotes) {
            EXPECT_EQ(*c.position.registry().at(to), Entry{});
            EXPECT_EQ(*c.position.registry().at(from), (Entry{{1, k.row, k.col}}));
            for (const auto& s : sounds) EXPECT_NE(s.clip, "queenSound");
            continue;
        }
        EXPECT_EQ(*c.position.registry().at(to), (Entry{{1, k.row, k.col}}));
        // Offline a promoted pawn keeps 1200s; online, and every delegate, are zeros.
        Entry cleared = (k.from == Kind::Pawn && p.offline()) ? Entry{{0, 1200, 1200}} : Entry{};
        EXPECT_EQ(*c.position.registry().at(from), cleared);
        Object& toPivot = g.object(pivotName(p, to));
        // A piece on the board has its pivot at the origin, and the pivot's angles alone put it on
        // its cell. Parking moves the pivot itself away, to 1000 on each axis online and 1200
        // offline.
        EXPECT_EQ(toPivot.worldPosition(), glm::vec3(0.0f));
        EXPECT_EQ(toPivot.localEuler, angles);
        float park = p.online() ? 1000.0f : 1200.0f;
        EXPECT_EQ(g.object(pivotName(p, from)).worldPosition(), glm::vec3(park));
        // Stops the test here when there is no sound, because back() on an empty list is
        // undefined.
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back().clip, "queenSound");
        EXPECT_FLOAT_EQ(sounds.back().volume, 0.3f);
    }
}

// Two pawns are set straight onto their promotion columns, which promotes neither; the king's move
// then triggers it. Online both become queens in that one move. Offline White's pawn 12 goes first
// and Black's pawn 2 has to wait for the next move.
TEST(Promotion, OfflineOnlyTheFirstQualifyingPawnOnlineEveryOne) {
    for (const Profile* p : {&profiles::aloneClassic, &profiles::gamestart}) {
        Game g(*p);
        Controller& c = g.c();
        Position::Edit(c.position, c.engine.log()).set({Side::White, Kind::Pawn, 12}, 1, 5, 6);
        Position::Edit(c.position, c.engine.log()).set({Side::Black, Kind::Pawn, 2}, 1, 5, 18);
        // Whatever moves: here the white king one step along the polar row.
        const PieceId king{Side::White, Kind::King, 0};
        Position::Edit(c.position, c.engine.log()).set(king, 1, 1, 1);
        const ball::Cell step{1, 2};
        play(c, king, step);
        EXPECT_EQ(c.position.registry().at(Side::White, Kind::Queen, 12)->alive(), 1) << p->name;
        EXPECT_EQ(c.position.registry().at(Side::Black, Kind::Queen, 2)->alive(), p->online() ? 1 : 0) << p->name;
        if (p->offline()) {
            // The king stands on column 2 after the first step, so this takes it to column 3.
            play(c, king, {step.row, step.col + 1});  // the next move promotes the other
            EXPECT_EQ(c.position.registry().at(Side::Black, Kind::Queen, 2)->alive(), 1);
        }
    }
}

TEST(Promotion, CapturedAndPromotedPiecesNeverPromoteAgain) {
    Game g(profiles::aloneInfinity);
    Controller& c = g.c();
    Position::Edit(c.position, c.engine.log()).set({Side::White, Kind::Pawn, 1}, 0, 0, 0);        // captured
    Position::Edit(c.position, c.engine.log()).set({Side::White, Kind::Pawn, 2}, 0, 1200, 1200);  // promoted before
    // The white king's step promotes nothing; nor does a pawn the move takes on its column.
    const Entry& king = *c.position.registry().at(Side::White, Kind::King, 0);
    // The empty last argument says that the move captures nothing.
    EXPECT_TRUE(promotionsOf(c.position, {Side::White, Kind::King, 0}, {king.row(), king.col() + 1}, {}).empty());
    const PieceId pawn3{Side::White, Kind::Pawn, 3};
    Position::Edit(c.position, c.engine.log()).set(pawn3, 1, 5, 20);
    // Pawn 3 is alive on column 20, where White promotes, but it is listed as captured by this
    // move and so is passed over.
    EXPECT_TRUE(promotionsOf(c.position, {Side::Black, Kind::Rook, 1}, {5, 20}, std::vector{pawn3}).empty());
}

TEST(Capture, TakesEveryPieceOfTheOtherSideOnTheTarget) {
    Game g(profiles::aloneInfinity);
    Controller& c = g.c();
    Position::Edit(c.position, c.engine.log()).set({Side::Black, Kind::Pawn, 4}, 1, 6, 9);
    Position::Edit(c.position, c.engine.log()).set({Side::Black, Kind::Genie, 2}, 1, 6, 9);  // two on one cell: both go
    Position::Edit(c.position, c.engine.log()).set({Side::White, Kind::Rook, 1}, 1, 6, 9);   // the mover's side is never touched
    const PieceId mover{Side::White, Kind::Queen, 0};
    g.engine().audio().drain();
    const Move m = play(c, mover, {6, 9});
    // The order counts in this comparison: the pawn comes before the genie.
    EXPECT_EQ(m.captured, (std::vector<PieceId>{{Side::Black, Kind::Pawn, 4}, {Side::Black, Kind::Genie, 2}}));
    // A flag and not a count: it is 1 although two pieces were taken.
    EXPECT_EQ(m.killed, 1);
    EXPECT_EQ(*c.position.registry().at(Side::Black, Kind::Pawn, 4), Entry{});
    EXPECT_EQ(*c.position.registry().at(Side::Black, Kind::Genie, 2), Entry{});
    // The rook keeps its entry although the queen has moved onto the same cell.
    EXPECT_EQ(*c.position.registry().at(Side::White, Kind::Rook, 1), (Entry{{1, 6, 9}}));
    EXPECT_EQ(g.object("bone_black_pawn4").worldPosition(), glm::vec3(1200.0f));
    EXPECT_EQ(g.object("bone_black_genie2").worldPosition(), glm::vec3(1200.0f));
    auto sounds = g.engine().audio().drain();
    // One capture sound for the move, however many pieces it took; the ASSERT also guards the
    // index below.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "killSound");
    EXPECT_EQ(c.exchange.killed, 0);  // back to 0 at the end of the move
    EXPECT_TRUE(c.position.blackalive());
}

TEST(Capture, AnEmptyTargetChangesNothingAndAKingEndsItsSide) {
    Game g(profiles::gamestart);
    Controller& c = g.c();
    const PieceId mover{Side::Black, Kind::Queen, 0};
    // moveOf only works the move out and leaves the position alone, so the second call below
    // starts from the same board.
    const Move quiet = moveOf(c.position, mover, {3, 3}, Source::CellClick, c.exchange.killed);
    EXPECT_TRUE(quiet.captured.empty());
    EXPECT_EQ(quiet.killed, 0);
    // Cleared so that the bits read below come from applyMove and not from the start of the game.
    c.exchange.syncDirty = 0;
    const Move m = moveOf(c.position, mover, {6, 13}, Source::CellClick, c.exchange.killed);  // the white king
    EXPECT_EQ(m.killed, 1);
    applyMove(c, m, Source::CellClick);
    EXPECT_EQ(*c.position.registry().at(Side::White, Kind::King, 0), Entry{});
    // Taking the king clears its side's alive flag within the move itself, with no frame time
    // needed.
    EXPECT_FALSE(c.position.whitealive());
    // The capture flag went to 1 and back within the move: marked for sending.
    EXPECT_EQ(c.exchange.syncDirty & (sync::whitealive | sync::killed), sync::whitealive | sync::killed);
    EXPECT_EQ(c.exchange.killed, 0);
    // An online profile parks captured pieces at 1000, where the offline capture test above finds
    // them at 1200.
    EXPECT_EQ(g.object("bone_white_king").worldPosition(), glm::vec3(1000.0f));
}

}  // namespace
}  // namespace orb
