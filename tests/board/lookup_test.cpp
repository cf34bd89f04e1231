#include <gtest/gtest.h>

#include "board/lookup.h"
#include "board/piece_lookup.h"
#include "play/move_check.h"
#include "support/game.h"

namespace orb {
namespace {

using test::Game;

struct LookupCase {
    const char* name;
    Side side;
    Kind kind;
    int n;
};

// Longer numbers before shorter ones, numbered queens before the bare queen word.
const LookupCase kCases[] = {
    {"white_pawn12", Side::White, Kind::Pawn, 12},   {"white_pawn1", Side::White, Kind::Pawn, 1},
    {"white_pawn2", Side::White, Kind::Pawn, 2},     {"black_pawn14", Side::Black, Kind::Pawn, 14},
    {"white_queen12", Side::White, Kind::Queen, 12}, {"white_queen1", Side::White, Kind::Queen, 1},
    {"white_queen0", Side::White, Kind::Queen, 0},   {"black_queen10", Side::Black, Kind::Queen, 10},
    {"white_king", Side::White, Kind::King, 0},      {"black_king", Side::Black, Kind::King, 0},
    {"white_rook4", Side::White, Kind::Rook, 4},     {"black_knight3", Side::Black, Kind::Knight, 3},
    {"white_delegate9", Side::White, Kind::Delegate, 9}, {"black_genie1", Side::Black, Kind::Genie, 1},
    {"white_ghost1", Side::White, Kind::Ghost, 1},   {"black_matador1", Side::Black, Kind::Matador, 1},
    {"bone_white_pawn3", Side::White, Kind::Pawn, 3},  // text around the key still finds it
};

TEST(NameLookup, EveryNameReachesExactlyItsOwnEntry) {
    Game g(profiles::aloneInfinity);
    Controller& c = g.c();
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        auto id = relayArray(c.position, c.move, lookUp(c.position, k.name));
        ASSERT_TRUE(id);
        EXPECT_EQ(*id, (PieceId{k.side, k.kind, k.n}));
        EXPECT_EQ(c.move.relayChosenPiece, c.position.registry().at(*id));
        EXPECT_EQ(c.move.chosenPiece, id);
    }
}

TEST(NameLookup, EveryScenePieceOfEveryControllerFindsItself) {
    for (int i = 0; i < kProfileCount; ++i) {
        const Profile& p = *allProfiles()[i];
        Game g(p);
        for (const PieceId& id : scenePieces(p)) {
            SCOPED_TRACE(std::string(p.name) + " " + objectName(p, id));
            const Lookup byName = lookUp(g.c().position, objectName(p, id));
            auto found = relayArray(g.c().position, g.c().move, byName);
            ASSERT_TRUE(found);
            EXPECT_EQ(*found, id);
            // The piece held typed looks itself up alike.
            EXPECT_EQ(lookupOf(id).piece, byName.piece);
            EXPECT_EQ(lookupOf(id).ended, byName.ended);
        }
    }
}

// A move's piece is known by its kind and number where its diagnostic line is
// written; the walk over its name would end where the typed answer says.
TEST(NameLookup, TheWalkOverAPiecesOwnNameEndsInAGroupExactlyWhereTheTypedAnswerSays) {
    for (int i = 0; i < kProfileCount; ++i) {
        const Profile& p = *allProfiles()[i];
        for (const PieceId& id : scenePieces(p))
            for (Chain chain : {Chain::Selection, Chain::Record, Chain::Enemy}) {
                SCOPED_TRACE(std::string(p.name) + " " + objectName(p, id) + " chain " +
                             std::to_string(static_cast<int>(chain)));
                const std::string name = chain == Chain::Enemy ? objectName(p, id) : pieceKey(p, id);
                bool ended = false;
                walkChain(p, chain, name, &ended);
                EXPECT_EQ(endsInGroup(chain, id), ended);
            }
    }
}

TEST(NameLookup, SingleInfinityPiecesNeedTheirNumberOfflineOnly) {
    Game offline(profiles::singleInfinity);
    EXPECT_FALSE(findPiece(offline.c().position, "white_ghost"));
    Game online(profiles::infinityOnline);
    auto id = findPiece(online.c().position, "white_ghost");
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, (PieceId{Side::White, Kind::Ghost, 1}));
}

TEST(NameLookup, NoMatchReportsNotFoundAndKeepsTheEarlierEntry) {
    Game g(profiles::aloneClassic);
    Controller& c = g.c();
    ASSERT_TRUE(relayArray(c.position, c.move, lookUp(c.position, "white_pawn3")));
    const Entry* before = c.move.relayChosenPiece;
    for (const char* name : {"dang", "row5col3", "White_pawn3", "white_ghost", "white_delegate1"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(relayArray(c.position, c.move, lookUp(c.position, name)));
        EXPECT_EQ(c.move.relayChosenPiece, before);
    }
    EXPECT_FALSE(c.move.chosenPiece);
}

TEST(NameLookup, OnlineClassicNamesItsStartingQueenWithoutNumberAndLogs) {
    Game g(profiles::gamestart);
    Controller& c = g.c();
    // The move check's load of the selection writes the line.
    auto load = [&](const char* name) {
        c.move.selected = findPiece(c.position, name);
        return loadSelected(c);
    };
    g.engine().log().drain();
    auto q = load("white_queen");
    ASSERT_TRUE(q);
    EXPECT_EQ(*q, (PieceId{Side::White, Kind::Queen, 0}));
    auto lines = g.engine().log().drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "relay chosen piece");
    // A lookup that ends early at a two-digit pawn or a numbered queen writes nothing.
    load("white_pawn12");
    load("black_queen10");
    EXPECT_TRUE(g.engine().log().drain().empty());
    load("dang");
    EXPECT_EQ(g.engine().log().drain().size(), 1u);
}

// A piece held typed is tested as the substring tests over its object name
// test it: by its kind alone for a kind's word, by namedBy for a kind's word
// and a number ("pawn1" is in "black_pawn12").
TEST(PieceNames, TheTypedTestsAnswerAsTheSubstringTestsOverTheName) {
    const struct {
        const char* name;
        Kind kind;
        int n;
        bool holds;
    } kCases[] = {
        {"black_pawn12", Kind::Pawn, 1, true},     {"black_pawn12", Kind::Pawn, 12, true},
        {"black_pawn12", Kind::Pawn, 2, false},    {"white_pawn1", Kind::Pawn, 12, false},
        {"white_delegate4", Kind::Delegate, 4, true}, {"white_delegate4", Kind::Pawn, 4, false},
        {"black_queen10", Kind::Queen, 1, true},   {"black_queen10", Kind::Queen, 0, false},
    };
    Game g(profiles::aloneInfinity);
    for (const auto& k : kCases) {
        SCOPED_TRACE(std::string(k.name) + " " + std::string(kindWord(k.kind)) + std::to_string(k.n));
        const std::optional<PieceId> id = findPiece(g.c().position, k.name);
        ASSERT_TRUE(id);
        EXPECT_EQ(namedBy(id, k.kind, k.n), k.holds);
    }
    EXPECT_FALSE(namedBy(std::nullopt, Kind::Pawn, 1));
    // Every numbered name of every controller's scene, against every kind and number.
    for (int i = 0; i < kProfileCount; ++i) {
        const Profile& p = *allProfiles()[i];
        for (const PieceId& id : scenePieces(p)) {
            const std::string name = objectName(p, id);
            SCOPED_TRACE(std::string(p.name) + " " + name);
            const bool numbered = name.back() >= '0' && name.back() <= '9';
            for (Kind kind : kKinds) {
                EXPECT_EQ(contains(name, kindWord(kind)), id.kind == kind) << kindWord(kind);
                for (int n = 0; numbered && n <= 15; ++n)
                    EXPECT_EQ(contains(name, std::string(kindWord(kind)) + std::to_string(n)), namedBy(id, kind, n))
                        << kindWord(kind) << n;
            }
        }
    }
}

// A piece handed on typed from one computer operation to the next is the
// piece the lookup finds by its object name: itself while its slot holds an
// entry, none otherwise (a Classic game holds no Infinity piece).
TEST(PieceNames, EveryPiecesNameFindsItsOwnEntryOrNone) {
    for (int i = 0; i < kProfileCount; ++i) {
        const Profile& p = *allProfiles()[i];
        Game g(p);
        const Position& position = g.c().position;
        for (const PieceId& id : scenePieces(profiles::aloneInfinity)) {
            SCOPED_TRACE(std::string(p.name) + " " + objectName(p, id));
            const std::optional<PieceId> found = findPiece(position, objectName(p, id));
            EXPECT_EQ(found, position.registry().at(id) ? std::optional<PieceId>(id) : std::nullopt);
        }
    }
}

TEST(RowParse, TwoDigitRowsBeforeOneDigit) {
    Game offline(profiles::aloneInfinity);
    Controller& c = offline.c();
    const std::pair<const char*, int> cases[] = {
        {"row1col", 1}, {"row9col", 9}, {"row10col", 10}, {"row11col", 11}, {"row12col", 12},
        {"row13col", 1}, {"row-2col", 2}, {"xrow3col", 3},
    };
    // The row's piece as a text of another name (set from outside) is searched.
    for (const auto& [spays, row] : cases) {
        SCOPED_TRACE(spays);
        c.move.parsed.spays = spays;
        c.move.tryPosition.row = -7;
        EXPECT_TRUE(setPositionX(c.move));
        EXPECT_EQ(c.move.tryPosition.row, row);
    }
    // A cell read gives its row; none read, none.
    for (int row = 1; row <= 12; ++row) {
        readCell(c.move, {row, 5});
        EXPECT_TRUE(setPositionX(c.move));
        EXPECT_EQ(c.move.tryPosition.row, row);
    }
    c.move.parsed = {};
    c.move.tryPosition.row = 4;
    offline.engine().log().drain();
    EXPECT_FALSE(setPositionX(c.move));
    EXPECT_EQ(c.move.tryPosition.row, 4);
    EXPECT_TRUE(offline.engine().log().drain().empty());

    // Online the move check says so.
    Game online(profiles::infinityOnline);
    online.c().move.selected = PieceId{Side::White, Kind::Pawn, 3};
    online.c().move.parsed.spays = "row0col";
    online.engine().log().drain();
    examineMove(online.c());
    auto lines = online.engine().log().drain();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, "not working");
}

}  // namespace
}  // namespace orb
