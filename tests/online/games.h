#pragma once

#include <string>
#include <vector>

#include "board/profile.h"

namespace orb::test {

// One move of a scripted game: the side that plays it (1 white, 2 black),
// the piece object and the target cell.
struct ScriptedMove {
    int side;
    std::string piece, cell;
};

// A whole game of each online rule set, ending in the capture of black's
// king: white's knight leaps round the ball, taking a pawn and then the king,
// while black walks a pawn (Classic) or a delegate (Infinity) onto its
// promotion column.
inline std::vector<ScriptedMove> wholeGame(const Profile& p) {
    if (p.classic())
        return {{1, "white_knight1", "row4col11"}, {2, "black_pawn14", "row5col22"},
                {1, "white_knight1", "row2col10"}, {2, "black_pawn14", "row5col21"},
                {1, "white_knight1", "row1col12"}, {2, "black_pawn14", "row5col20"},
                {1, "white_knight1", "row2col1"},  {2, "black_pawn14", "row5col19"},
                {1, "white_knight1", "row4col2"},  {2, "black_pawn14", "row5col18"},
                {1, "white_knight1", "row6col1"}};
    return {{1, "white_knight1", "row3col12"}, {2, "black_delegate5", "row5col22"},
            {1, "white_knight1", "row1col11"}, {2, "black_delegate5", "row6col21"},
            {1, "white_knight1", "row1col1"},  {2, "black_delegate5", "row5col20"},
            {1, "white_knight1", "row2col3"},  {2, "black_delegate5", "row6col19"},
            {1, "white_knight1", "row4col2"},  {2, "black_delegate5", "row5col18"},
            {1, "white_knight1", "row6col1"}};
}

}  // namespace orb::test
