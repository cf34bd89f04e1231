// The rescue handlers: one frame over a definition per kind, and the rescue
// passes that hand a threatened piece to them.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "board/layout.h"
#include "computer/rescue.h"
#include "computer/rescue_passes.h"
#include "engine/engine.h"
#include "fixture.h"
#include "play/bookkeeping.h"
#include "support/soak.h"

namespace orb::test {
namespace {

// Runs a handler as a rescue pass hands a piece over to it.
bool handOver(ComputerBoard& b, Kind kind, int which, const PieceId& attacker) {
    Controller& c = b.c();
    const Entry& e = *c.position.registry().at(attacker);
    c.computer.attackerX = e.row();
    c.computer.attackerY = e.col();
    c.computer.selected4 = kind != Kind::King ? which : attacker.kind == Kind::King ? 1 : attacker.n;
    c.move.isValid = false;
    c.computer.isDanger = true;
    c.move.turncolor = Side::Black;
    return b.run([&](Computer& k) {
        k.nameSelected3(attacker);
        return rescueHandler(k, kind, which);
    });
}
bool handOver(ComputerBoard& b, Kind kind, int which, const std::string& attacker) {
    return handOver(b, kind, which, b.id(attacker));
}

int nextDraw(Controller& c) { return c.engine.random().rangeInclusive(1, 9); }

TEST(Rescue, TheProtectedExitPlaysNothingAndClearsTheFlags) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackrook1 6 4, whitequeen0 6 9, blackbishop1 7 5");
    Controller& c = b.c();
    const std::string before = position(c);
    EXPECT_FALSE(handOver(b, Kind::Rook, 1, "whitequeen0"));
    EXPECT_FALSE(c.move.isValid);
    EXPECT_FALSE(c.computer.isDanger);
    EXPECT_FALSE(c.computer.alreadyMoved);
    EXPECT_EQ(c.computer.marks.protect[Kind::Rook][1], 1);
    EXPECT_EQ(position(c), before);
}

// A pin test of the pre-pass refuses a pawn's capture of a white bishop and
// overwrites attackerX and attackerY; the rook still takes its attacker on
// the cell it was handed.
TEST(Rescue, TheCounterCaptureAimsAtTheCellHandedOverOnEntry) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackrook1 5 6, whiterook1 5 10, blackking 8 1, blackpawn1 8 3, whiterook2 8 9, whitebishop1 9 4");
    Controller& c = b.c();
    EXPECT_TRUE(handOver(b, Kind::Rook, 1, "whiterook1"));
    EXPECT_EQ(b.entry("blackrook1"), "1 5 10");
    EXPECT_EQ(b.entry("whiterook1"), "0 0 0");
    EXPECT_EQ(locks(c), "pawn1");  // the pin test ran
    EXPECT_TRUE(c.move.isValid);
    EXPECT_TRUE(c.computer.alreadyMoved);
}

// A counter-capture is judged with the piece standing on the attacker's
// cell: a second white rook behind the rook on the attacker's row would
// retake through the cell it leaves, so it does not take, and escapes
// (the drawn start 1: toward row 12).
TEST(Rescue, ACounterCaptureIsJudgedWithThePieceOnTheAttackersCell) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        ComputerBoard b(*p);
        b.putWithKings("blackrook1 6 8, whiterook1 6 10, whiterook2 6 4");
        const int start[] = {1};
        b.c().engine.random().queue(start);
        EXPECT_TRUE(handOver(b, Kind::Rook, 1, "whiterook1"));
        EXPECT_EQ(b.entry("blackrook1"), "1 7 8");
        EXPECT_EQ(b.entry("whiterook1"), "1 6 10");
    }
}

// The queen and the genie draw their escape's start before the
// counter-capture, the other kinds at the escape; the Classic bishop draws a
// number on entry.
TEST(Rescue, DrawsAtThePointsOfItsKind) {
    struct Case {
        const char* what;
        const Profile* profile;
        Kind kind;
        const char* pieces;
        const char* attacker;
        int left;  // the next draw after the call, of the queue 3 5 7
    };
    const Case cases[] = {
        {"a queen's counter-capture", &profiles::singleInfinity, Kind::Queen, "blackqueen0 6 4, whitequeen0 6 7",
         "whitequeen0", 5},
        {"a rook's counter-capture", &profiles::singleInfinity, Kind::Rook, "blackrook1 6 4, whiterook1 6 8",
         "whiterook1", 3},
        {"a rook's escape", &profiles::singleInfinity, Kind::Rook, "blackrook1 6 4, whiterook1 6 8, whitepawn1 7 9",
         "whiterook1", 5},
        {"a Classic bishop found protected", &profiles::singlePlayer, Kind::Bishop,
         "blackbishop1 6 4, whiterook1 6 8, blackrook1 9 4", "whiterook1", 5},
        {"a Classic bishop's escape", &profiles::singlePlayer, Kind::Bishop, "blackbishop1 6 4, whiterook1 6 8",
         "whiterook1", 7},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        ComputerBoard b(*t.profile);
        b.putWithKings(t.pieces);
        const int queued[] = {3, 5, 7};
        b.c().engine.random().queue(queued);
        handOver(b, t.kind, t.kind == Kind::Queen ? 0 : 1, t.attacker);
        EXPECT_EQ(nextDraw(b.c()), t.left);
    }
}

// Plain king steps: none over the column seam; a king with no safe step
// ends in the capture-at-any-cost mode with nothing played.
TEST(Rescue, AKingWithNoSafeStepEndsAtAnyCostWithoutAMove) {
    ComputerBoard b(profiles::singleInfinity);
    // The step to (6, 1), over the seam, would be safe.
    b.putWithKings("blackking 6 24, whiterook1 6 17, whiterook2 7 17, whitequeen0 5 17");
    Controller& c = b.c();
    const std::string before = position(c);
    EXPECT_FALSE(handOver(b, Kind::King, 0, "whiterook1"));
    EXPECT_TRUE(c.computer.kingUltraDanger);
    EXPECT_FALSE(c.move.isValid);
    EXPECT_FALSE(c.computer.alreadyMoved);
    EXPECT_EQ(position(c), before);
    EXPECT_EQ(c.computer.guessWhom, Kind::King);
}

// A number below the kind's first: the knight's handler keeps the piece of
// the last handler, the Classic bishop's takes the number it drew on entry.
TEST(Rescue, ANumberBelowTheKindsFirst) {
    struct Case {
        const Profile* profile;
        Kind kind;
        const char* pieces;
        int spun, drawn;
    };
    const Case cases[] = {
        {&profiles::singleInfinity, Kind::Knight, "blackknight2 6 4, whitequeen0 6 9, blackbishop1 7 5", 2, 1},
        {&profiles::singlePlayer, Kind::Bishop, "blackbishop2 6 4, whitequeen0 6 9, blackrook1 9 4", 1, 2},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(kindWord(t.kind));
        ComputerBoard b(*t.profile);
        b.putWithKings(t.pieces);
        Controller& c = b.c();
        c.computer.spun = t.spun;
        const int queued[] = {t.drawn};
        c.engine.random().queue(queued);
        EXPECT_FALSE(handOver(b, t.kind, 0, "whitequeen0"));
        EXPECT_EQ(c.computer.marks.protect[t.kind][2], 1);
        EXPECT_EQ(c.computer.spun, 2);
    }
}

TEST(Rescue, APieceNotOnTheBoardIsNotRescued) {
    ComputerBoard b(profiles::singlePlayer);
    b.putWithKings("whiterook1 6 8");
    Controller& c = b.c();
    const std::string before = position(c);
    EXPECT_FALSE(handOver(b, Kind::Rook, 2, "whiterook1"));
    EXPECT_FALSE(handOver(b, Kind::Rook, 9, "whiterook1"));  // no such rook
    EXPECT_FALSE(handOver(b, Kind::Genie, 1, "whiterook1"));  // no Classic genies
    EXPECT_EQ(position(c), before);
}

// A crowded position: the black pieces of the rule set packed into rows 3 to
// 10 and columns 1 to 8, a few of them taken, and a few white pieces
// anywhere else, so that escapes and block searches often find nothing.
void crowd(Controller& c, std::mt19937& rng) {
    std::set<std::pair<int, int>> used;
    Position::Edit board(c.position, c.engine.log());
    for (const PieceId& id : c.position.registry().declared()) board.set(id, 0, 0, 0);
    auto place = [&](const PieceId& id, int rows, int firstRow, int cols, int firstCol) {
        std::pair<int, int> cell;
        do cell = {static_cast<int>(rng() % rows) + firstRow, static_cast<int>(rng() % cols) + firstCol};
        while (!used.insert(cell).second);
        board.set(id, 1, cell.first, cell.second);
    };
    int white = 0;
    for (const Placement& pl : startingPlacements(c.profile)) {
        if (pl.id.side == Side::Black && (pl.id.kind == Kind::King || rng() % 5 != 0)) place(pl.id, 8, 3, 8, 1);
        if (pl.id.side == Side::White && (pl.id.kind == Kind::King || (white < 5 && rng() % 4 == 0))) {
            place(pl.id, 12, 1, 15, 10);
            white += pl.id.kind != Kind::King;
        }
    }
}

// Registry and census as they were after every handler that played nothing,
// whatever its steps tried on the way. A handler that moved is undone, so
// that every handler meets every position.
TEST(Rescue, AHandlerThatPlaysNothingLeavesThePositionAsItFoundIt) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        ComputerBoard b(*p);
        Controller& c = b.c();
        std::mt19937 rng(7);
        RestoreRuns runs;
        for (int round = 0; round < 40; ++round) {
            if (round % 4 == 0) scatter(c, rng);
            else crowd(c, rng);
            std::vector<PieceId> white;
            for (const PieceId& id : c.position.registry().declared())
                if (id.side == Side::White && c.position.registry().at(id)->alive() == 1) white.push_back(id);
            const soak::Snapshot entries = soak::snapshot(c);
            for (const RescueHandlerName& h : rescueHandlerNames(*p))
                for (const PieceId& id : c.position.registry().declared()) {
                    if (id.side != Side::Black || id.kind != h.kind || c.position.registry().at(id)->alive() != 1)
                        continue;
                    b.blackToMove();
                    resetLockedPieces(c.computer);
                    c.computer.kingUltraDanger = false;
                    c.computer.alreadyMoved = false;
                    c.position.clearPassOver();
                    ASSERT_TRUE(runs(c, entries, [&] { return handOver(b, h.kind, id.n, white[rng() % white.size()]); }))
                        << h.name << " " << id.n;
                }
        }
        EXPECT_GT(runs.quiet, 40);
        EXPECT_GT(runs.moved, 40);
    }
}

// ---- The rescue passes.

bool pass(ComputerBoard& b, Kind kind) {
    b.c().computer.alreadyMoved = false;
    return b.run([&](Computer& k) { return rescuePass(k, kind); });
}

// Pawns come first in the attacker order: queen 9 is handed over before
// queen 0, which a rook threatens; a queen whose lock mark is set is never
// handed over.
TEST(RescuePass, HandsTheFirstCaptureInAttackerOrderOverFirst) {
    for (const bool queen9Locked : {false, true}) {
        SCOPED_TRACE(queen9Locked ? "queen 9 locked" : "queen 9 free");
        ComputerBoard b(profiles::singleInfinity);
        b.putWithKings(
            "blackqueen9 6 4, whitepawn1 7 5, whitepawn2 8 6, blackqueen0 9 10, whiterook1 9 14, whitepawn3 10 15");
        Controller& c = b.c();
        c.computer.marks.locked[Kind::Queen][9] = queen9Locked;
        const int queued[] = {1};
        c.engine.random().queue(queued);
        EXPECT_TRUE(pass(b, Kind::Queen));
        // Each escapes: code 1, toward row 12.
        EXPECT_EQ(b.entry("blackqueen9"), queen9Locked ? "1 6 4" : "1 7 4");
        EXPECT_EQ(b.entry("blackqueen0"), queen9Locked ? "1 10 10" : "1 9 10");
        EXPECT_TRUE(c.computer.alreadyMoved);
        EXPECT_FALSE(c.move.isValid);
        EXPECT_FALSE(c.computer.isDanger);
    }
}

// While `kingLocked` is set the rook pass ends before the white king; the
// bishop pass tries it all the same; the king's pass tries no attacker.
TEST(RescuePass, TheLockedBlackKingStopsSomePassesBeforeTheWhiteKing) {
    struct Case {
        Kind kind;
        const char* pieces;
        bool moves;
    };
    const Case cases[] = {
        {Kind::Rook, "whiteking 6 5, blackrook1 6 4", false},
        {Kind::Bishop, "whiteking 6 5, blackbishop1 7 6", true},
        {Kind::King, "blackking 6 4, whitepawn1 7 5", false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(kindWord(t.kind));
        ComputerBoard b(profiles::singlePlayer);
        b.putWithKings(t.pieces);
        b.c().computer.marks.kingLocked = 1;
        EXPECT_EQ(pass(b, t.kind), t.moves);
    }
}

TEST(RescuePass, TheKingsPassNeverHandsTheWhiteMatadorOver) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackking 6 4, whitematador1 6 6");
    const std::string before = position(b.c());
    EXPECT_FALSE(pass(b, Kind::King));
    EXPECT_EQ(position(b.c()), before);
}

// After a rescue the kind's tried flags are cleared, for the knight also the
// leap-try flags, and the retries are cancelled.
TEST(RescuePass, ASuccessClearsItsKindsBookkeepingAndCancelsTheRetries) {
    ComputerBoard b(profiles::singleInfinity);
    b.putWithKings("blackknight1 6 4, whiteknight1 5 2");
    Controller& c = b.c();
    for (Kind k : {Kind::Knight, Kind::Rook})
        std::fill(c.computer.marks.tried[k].begin(), c.computer.marks.tried[k].end(), 1);
    std::fill(c.computer.marks.spunned.begin(), c.computer.marks.spunned.end(), 2);
    c.invoke("glitch", 1.0);
    c.invoke("dontGlitch", 2.0);
    const int queued[] = {4};
    c.engine.random().queue(queued);
    EXPECT_TRUE(pass(b, Kind::Knight));
    EXPECT_EQ(b.entry("blackknight1"), "1 5 2");
    EXPECT_EQ(c.computer.marks.tried[Kind::Knight], (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(c.computer.marks.tried[Kind::Rook], (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(c.computer.marks.spunned, std::vector<int>(30, 0));
    for (const auto& p : b.game().engine().scheduler().pending())
        EXPECT_TRUE(p.name != "glitch" && p.name != "dontGlitch") << p.name;
    EXPECT_EQ(field(c, "highLightMarker5"), "row6col4");
    EXPECT_EQ(field(c, "highLightMarker4"), "row5col2");
}

// The handlers that are quiet movers: the passes hand their threatened
// pieces to the movers' rescues. A white rook threatens each along its row;
// the delegate, which steps diagonally, has no orthogonal escape onto an
// empty cell and stays (its pass plays nothing and leaves the position).
TEST(RescuePass, TheQuietMoversRescueTheirPieces) {
    struct Case {
        const Profile* profile;
        Kind kind;
        const char* pieces;
        const char* key;
        bool moved;
    };
    const Case cases[] = {
        {&profiles::singleInfinity, Kind::Jester, "blackjester1 6 4, whiterook1 6 8", "blackjester1", true},
        {&profiles::singleInfinity, Kind::Delegate, "blackdelegate1 6 4, whiterook1 6 8", "blackdelegate1", false},
        {&profiles::singleInfinity, Kind::Pawn, "blackpawn1 6 4, whiterook1 6 8", "blackpawn1", true},
        {&profiles::singlePlayer, Kind::Knight, "blackknight1 6 4, whiterook1 6 8", "blackknight1", true},
        {&profiles::singlePlayer, Kind::Pawn, "blackpawn1 6 4, whiterook1 6 8", "blackpawn1", true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.profile->name) + " " + std::string(kindWord(t.kind)));
        ComputerBoard b(*t.profile);
        b.putWithKings(t.pieces);
        const std::string before = position(b.c());
        EXPECT_EQ(pass(b, t.kind), t.moved);
        EXPECT_EQ(b.c().computer.alreadyMoved, t.moved);
        EXPECT_EQ(b.entry(t.key) != "1 6 4", t.moved);
        if (!t.moved) {
            EXPECT_EQ(position(b.c()), before);
        }
    }
}

// Registry and census as they were after every pass that played nothing; a
// pass that moved is undone.
TEST(RescuePass, APassThatPlaysNothingLeavesThePositionAsItFoundIt) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        ComputerBoard b(*p);
        Controller& c = b.c();
        std::mt19937 rng(13);
        RestoreRuns runs;
        for (int round = 0; round < 30; ++round) {
            if (round % 3 == 0) scatter(c, rng);
            else crowd(c, rng);
            const soak::Snapshot entries = soak::snapshot(c);
            for (const RescuePassName& r : rescuePassNames(*p)) {
                b.blackToMove();
                resetLockedPieces(c.computer);
                c.computer.kingUltraDanger = false;
                ASSERT_TRUE(runs(c, entries, [&] { return pass(b, r.kind); })) << r.name;
            }
        }
        EXPECT_GT(runs.quiet, 40);
        EXPECT_GT(runs.moved, 15);
    }
}

}  // namespace
}  // namespace orb::test
