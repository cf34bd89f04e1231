// The change of the position apart from its pictures: registry, census,
// alive flags and the side to move change, and nothing that is shown.
#include <gtest/gtest.h>

#include <sstream>

#include "board/position.h"
#include "play/position.h"
#include "play/promotion.h"
#include "support/game.h"
#include "support/soak.h"

namespace orb {
namespace {

using test::Game;

// Every scene object as it shows: equal texts, equal pictures.
std::string pictures(const Scene& s) {
    // Writes one line per object in the scene's order, so a changed order counts as a difference
    // too. Numbers carry the stream's default six significant digits, and a smaller change goes
    // unseen. Material and text are added only for objects that have them.
    std::ostringstream out;
    for (const auto& o : s.objects()) {
        const glm::vec3 e = o->localEuler, p = o->localPosition;
        out << o->name() << " " << o->activeSelf() << " " << e.x << "," << e.y << "," << e.z << " " << p.x << "," << p.y
            << "," << p.z;
        if (o->renderer && o->renderer->material) {
            const Material& m = *o->renderer->material;
            out << " " << m.shader << " " << m.color.r << "," << m.color.g << "," << m.color.b << "," << m.color.a;
        }
        if (o->ui) out << " \"" << o->ui->text << "\"";
        out << "\n";
    }
    return out.str();
}

// One move to try: the pieces in `board` are placed first, then `mover` goes to `to`. switchesTurn
// is handed to change() as it stands and is not worked out from the move.
struct PositionCase {
    const char* what;
    const Profile* profile;
    Source source;
    std::vector<std::pair<PieceId, ball::Cell>> board;  // set by hand first
    PieceId mover;
    ball::Cell to;
    bool switchesTurn;
};

const PieceId kWhitePawn{Side::White, Kind::Pawn, 2}, kWhiteQueen{Side::White, Kind::Queen, 0};
const PieceId kBlackKing{Side::Black, Kind::King, 0}, kBlackRook{Side::Black, Kind::Rook, 1};
const PieceId kWhiteDelegate{Side::White, Kind::Delegate, 3};

// Between them the cases cover a plain step, a king's capture, a capture and a promotion in one
// move, and an offline pawn promotion, whose pawn keeps a special entry.
const PositionCase kCases[] = {
    {"a quiet step, the turn passing", &profiles::aloneClassic, Source::CellClick, {{kWhitePawn, {3, 3}}},
     kWhitePawn, {3, 4}, true},
    {"the online Classic controller's received capture of a king", &profiles::gamestart, Source::Received,
     {{kWhiteQueen, {2, 2}}, {kBlackKing, {2, 5}}}, kWhiteQueen, {2, 5}, false},
    {"a capture onto a promotion column", &profiles::singleInfinity, Source::Computer,
     {{kWhiteDelegate, {3, 19}}, {kBlackRook, {2, 20}}}, kWhiteDelegate, {2, 20}, true},
    {"a pawn's step onto one, offline", &profiles::singlePlayer, Source::CellClick, {{kWhitePawn, {3, 5}}},
     kWhitePawn, {3, 6}, false},
};

TEST(Position, AChangeMovesThePiecesAndShowsNothing) {
    for (const PositionCase& k : kCases) {
        SCOPED_TRACE(k.what);
        Game g(*k.profile);
        Controller& c = g.c();
        {
            // The editor lives only in this block and is gone before moveOf reads the position.
            Position::Edit board(c.position, c.engine.log());
            for (const auto& [id, cell] : k.board) board.set(id, 1, cell.row, cell.col);
        }
        // Must come before change(): the captures and promotions are worked out from the position
        // as it stands before the move.
        const Move m = moveOf(c.position, k.mover, k.to, k.source, c.exchange.killed);
        const Entry moved{{1, k.to.row, k.to.col}};
        // Taken after the pieces are set by hand, so that only what change() does can make a
        // difference.
        const std::string shown = pictures(g.scene());
        const int turn = c.position.thisturn();
        const size_t pending = g.engine().scheduler().pending().size();
        // Empties the log and the sounds of the set-up; the drains after change() then hold only
        // what it added.
        g.engine().log().drain();
        g.engine().audio().drain();
        c.exchange.syncDirty = 0;

        const Outcome o = c.position.change(m, k.switchesTurn);
        EXPECT_EQ(c.exchange.syncDirty, 0u);  // the move's application tells the exchange
        EXPECT_EQ(pictures(g.scene()), shown);
        EXPECT_TRUE(g.engine().log().drain().empty());
        EXPECT_TRUE(g.engine().audio().drain().empty());
        EXPECT_EQ(g.engine().scheduler().pending().size(), pending);  // the end a king's capture brings is shown later
        // The sides to move are numbered 1 and 2, so 3 - turn gives the other one: 1 becomes 2 and
        // 2 becomes 1.
        EXPECT_EQ(c.position.thisturn(), k.switchesTurn ? 3 - turn : turn);

        for (const PieceId& id : m.captured) EXPECT_EQ(*c.position.registry().at(id), Entry{});
        const bool promotes = !m.promoted.empty();
        // On a promotion the cell belongs to the new piece: delegate 3 moving to row 2, column 20
        // leaves {1, 2, 20} in the genie's entry, and its own becomes what promotedAway gives.
        EXPECT_EQ(*c.position.registry().at(promotes ? promotedTo(k.mover) : k.mover), moved);
        if (promotes) {
            EXPECT_EQ(*c.position.registry().at(k.mover), promotedAway(c.profile, k.mover));
        }
        // front() is read only when something was captured, as it is undefined on an empty list.
        // Index 1 of kingTaken stands for Black.
        const bool kingTaken = !m.captured.empty() && m.captured.front() == kBlackKing;
        EXPECT_EQ(o.kingTaken[1], kingTaken);
        EXPECT_EQ(c.position.blackalive(), !kingTaken);
        EXPECT_EQ(test::soak::invariantFault(c), "");  // the census follows
    }
}

}  // namespace
}  // namespace orb
