#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "board/controller.h"

namespace orb {

// Cell object name "row<r>col<c>".
std::string cellName(int row, int col);
// The board cell a cell object name names exactly (no leading zeros, rows
// 1 to 12, columns 1 to 24); none for any other text.
std::optional<ball::Cell> cellFromName(std::string_view name);

// The cell-angle grid: the Euler angles (degrees) that stand a model pivot on a cell.
float rowAngle(int row);     // rows 1..12
float columnAngle(int col);  // columns 1..24, in (-180, 180]
inline glm::vec3 cellAngles(int row, int col) { return {rowAngle(row), columnAngle(col), 0.0f}; }

// Lays the starting position of the rule set into the registry and creates
// the census and ranged-move lists.
void maketeam(Position& p, HighlightProbes& h);
// Fills the cell-angle grid and sets the no-selection sentinels ("dang").
void setBoneRotations(Position& p, MoveUnderTest& m);
// Stands every starting piece's model on its cell; in Infinity parks the surplus models.
void startingBoneRotations(SceneRefs& scene, const Position& p);
// Rebuilds the census from the registry; recordGrid also writes its line in
// the online Classic controller ("grid recorded").
void rebuildCensus(Position& p);
void recordGrid(Controller& c);

// What the name lookup chain finds for a name: the piece, if any, and
// whether the walk ended in an exclusive group (the lookup's line is written
// only when it ran to the end). The one lookup by which every piece name of
// the game is resolved.
struct Lookup {
    std::optional<PieceId> piece;
    bool ended = false;
};
Lookup lookUp(const Position& p, std::string_view name);
// The piece of the lookup alone, touching nothing.
inline std::optional<PieceId> findPiece(const Position& p, std::string_view name) { return lookUp(p, name).piece; }

// The lookup loaded into the move under test: sets `chosenPiece` to the name
// without underscores and, when a piece matches, points `relayChosenPiece`
// at its entry and returns the piece. Nothing found: nothing returned and
// `relayChosenPiece` left as it was; callers then do nothing. (The online
// Classic controller's line for a lookup that ran to its end is written by
// the move check, loadSelected.)
std::optional<PieceId> relayArray(Position& p, MoveUnderTest& m, std::string_view name);
// The same with the lookup of `name` already made.
std::optional<PieceId> relayArray(Position& p, MoveUnderTest& m, std::string_view name, const Lookup& found);
// The piece whose object in this game's scene bears exactly that name, as
// findPiece finds it: a name with more around it, or of a piece the scene
// does not hold, names none (the names that come from the other device).
std::optional<PieceId> pieceNamed(const Position& p, std::string_view name);

// Reads the row of the cell under test from `spays` into `tryPositionX`;
// false (and the row unchanged) when no row number occurs in it.
bool setPositionX(MoveUnderTest& m);

// Model pivots: turn one onto a cell (by the position's cell-angle grid), or
// move it to the park position. A missing pivot is logged and skipped.
void placePivot(SceneRefs& scene, const Position& p, const PieceId& id, int row, int col);
void parkPivot(SceneRefs& scene, const PieceId& id);

}  // namespace orb
