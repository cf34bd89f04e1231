// The computer's pieces and kind are held typed; the driver's field rows
// show them by their words and set them from those words only.
#include <gtest/gtest.h>

#include "support/game.h"

namespace orb {
namespace {

using test::field;
using test::Game;

TEST(ComputerFields, PiecesAndTheKindShowAndTakeTheirWords) {
    Game g(profiles::singleInfinity);
    Controller& c = g.c();
    const PieceId pawn12{Side::Black, Kind::Pawn, 12};
    const struct {
        const char* name;
        const char* word;  // a word the row takes
        const char* other;  // a text it refuses
        const char* refusal;
        bool (*holds)(const Controller&);  // whether the part holds the typed value of `word`
    } kCases[] = {
        {"selected3", "black_pawn12", "blackpawn12", "no piece blackpawn12",
         [](const Controller& game) { return game.computer.selected3 == PieceId{Side::Black, Kind::Pawn, 12}; }},
        {"previousPiece", "black_pawn12", "black_pawn12 ", "no piece black_pawn12 ",
         [](const Controller& game) { return game.personsMove.previousPiece == PieceId{Side::Black, Kind::Pawn, 12}; }},
        {"guessWhom", "rook", "rookqueen", "not a kind: rookqueen",
         [](const Controller& game) { return game.computer.guessWhom == Kind::Rook; }},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(field(c, k.name), "");  // none before the computer names one
        EXPECT_FALSE(setField(c, k.name, k.word));
        EXPECT_TRUE(k.holds(c));
        EXPECT_EQ(field(c, k.name), k.word);
        EXPECT_EQ(setField(c, k.name, k.other), std::optional<std::string>(k.refusal));
        EXPECT_TRUE(k.holds(c));  // a refused text changes nothing
    }
    EXPECT_EQ(c.computer.selected3, pawn12);
    // A typed piece shows as its object name.
    c.computer.selected3 = PieceId{Side::White, Kind::King, 0};
    EXPECT_EQ(field(c, "selected3"), "white_king");
    c.personsMove.formerSpot = {6, 9};
    EXPECT_EQ(field(c, "formerSpotX"), "6");
    EXPECT_EQ(field(c, "formerSpotY"), "9");
}

// The markers hold cells, off the board too, and take a cell's name as it
// is written, for any row and column.
TEST(MarkerFields, ShowAndTakeCellNames) {
    Game g(profiles::singleInfinity);
    Controller& c = g.c();
    EXPECT_EQ(field(c, "highLightMarker4"), "row0col0");
    for (const char* name : {"row5col3", "row12col24", "row0col0", "row-1col30"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(setField(c, "highLightMarker4", name));
        EXPECT_EQ(field(c, "highLightMarker4"), name);
    }
    EXPECT_EQ(c.probes.highLightMarker4, (ball::Cell{-1, 30}));
    for (const char* text : {"row05col3", "row5col", "col3row5", "row+5col3", "row5col3 ", "row99999999999col1", "dang"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(setField(c, "highLightMarker4", text), std::optional<std::string>("not a cell name: " + std::string(text)));
        EXPECT_EQ(c.probes.highLightMarker4, (ball::Cell{-1, 30}));
    }
    c.probes.highLightMarker2 = {7, 8};
    EXPECT_EQ(field(c, "highLightMarker2"), "row7col8");
}

}  // namespace
}  // namespace orb
