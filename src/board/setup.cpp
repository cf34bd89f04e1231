/*
 * Turns board cells into object names and back, gives the angles for a row or column, and resolves
 * piece names. Piece names go through lookUp, which walks the profile's selection chain, and
 * pieceNamed then narrows its answer to an exact object name; pieceOfKey scans the declared pieces
 * instead.
 */
#include "board/setup.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "board/lookup.h"
#include "engine/numbers.h"

namespace orb {

std::string cellName(int row, int col) {
    // Written digit by digit: the highlighting names every cell it lights.
    char text[32] = "row";
    char* end = std::to_chars(text + 3, text + 16, row).ptr;
    end = std::copy_n("col", 3, end);
    end = std::to_chars(end, text + sizeof text, col).ptr;
    return std::string(text, end);
}

std::optional<ball::Cell> cellFromName(std::string_view name) {
    // "row<r>col<c>", each number as cellName writes it: digits without a leading zero.
    auto number = [](std::string_view text, int hi) -> std::optional<int> {
        auto v = !text.empty() && text[0] != '0' ? parseWhole(text, 1, hi) : std::nullopt;
        return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
    };
    const size_t col = name.find("col");
    if (!name.starts_with("row") || col == std::string_view::npos) return std::nullopt;
    // Both checks above come first: a name starting with "row" has "col" at index 3 or later, so
    // col - 3 cannot wrap. "row12col24" has it at 5, giving "12" and "24".
    auto row = number(name.substr(3, col - 3), 12), column = number(name.substr(col + 3), 24);
    if (!row || !column) return std::nullopt;
    return ball::Cell{*row, *column};
}

float rowAngle(int row) {
    // Slot 0 is filler so that the row indexes directly: row 7 gives 7 degrees.
    static constexpr std::array<float, 13> kAngles{0, -79, -68, -53, -38, -23, -8, 7, 22, 37, 52, 67, 79};
    return (row >= 1 && row <= 12) ? kAngles[static_cast<size_t>(row)] : 0.0f;
}

// The formula would give -180 for column 1, hence its own case; column 13 gives 0 and column 24
// gives 165.
float columnAngle(int col) { return col == 1 ? 180.0f : 15.0f * static_cast<float>(col - 13); }

Lookup lookUp(const Position& c, std::string_view name) {
    std::string key(name);
    std::erase(key, '_');
    // The last match wins; a match on a slot that holds no entry finds nothing.
    Lookup found;
    for (const PieceId& id : walkChain(c.profile, Chain::Selection, key, &found.ended))
        if (c.registry().at(id)) found.piece = id;
    return found;
}

std::optional<PieceId> pieceNamed(const Position& c, std::string_view name) {
    const std::optional<PieceId> id = findPiece(c, name);
    // The chain matched without underscores, so the full name is compared again here.
    if (!id || !inScene(c.profile, *id) || objectName(c.profile, *id) != name) return std::nullopt;
    return id;
}

std::optional<PieceId> pieceOfKey(const Position& p, std::string_view key) {
    for (const PieceId& id : p.registry().declared())
        if (pieceKey(p.profile, id) == key) return id;
    return std::nullopt;
}

}  // namespace orb
