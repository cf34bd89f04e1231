#include "play/move_check.h"

#include <array>

#include "board/cell_names.h"
#include "board/piece_lookup.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "rules/validation.h"

namespace orb {

void noSelection(MoveUnderTest& m) {
    m.selected.reset();
    m.selected2 = std::monostate{};
    m.parsed = {};
}

std::optional<PieceId> relayArray(const Position& p, MoveUnderTest& m, const Lookup& found) {
    m.chosenPiece = found.piece;
    if (found.piece) m.relayChosenPiece = p.registry().at(*found.piece);
    return found.piece;
}

std::string spotText(const ParsedCell& p) {
    if (p.spot) return *p.spot;
    const int col = p.cell.col;
    return col == 0 ? "dang" : col < 10 ? "l" + std::to_string(col) : std::to_string(col);
}

std::string spaysText(const ParsedCell& p) {
    if (p.spays) return *p.spays;
    return p.cell.row == 0 ? "dang" : "row" + std::to_string(p.cell.row) + "col";
}

std::string spot2Text(const ParsedCell& p) {
    if (p.spot2) return *p.spot2;
    return p.cell.col == 0 ? "" : std::to_string(p.cell.col);
}

bool setPositionX(MoveUnderTest& m) {
    if (!m.parsed.spays) {
        if (m.parsed.cell.row == 0) return false;
        m.tryPosition.row = m.parsed.cell.row;
        return true;
    }
    // A text of another name: the first row number it holds, two digits before one.
    static constexpr std::array<std::pair<const char*, int>, 12> kRows{
        {{"10", 10}, {"11", 11}, {"12", 12}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6},
         {"7", 7}, {"8", 8}, {"9", 9}}};
    for (const auto& [text, row] : kRows) {
        if (m.parsed.spays->find(text) != std::string::npos) {
            m.tryPosition.row = row;
            return true;
        }
    }
    return false;
}

void readCell(MoveUnderTest& m, ball::Cell cell) {
    // A cell off the board (a trial the computer refused unchecked) names no
    // cell: its name is cut as any other text.
    if (!ball::onBoard(cell)) {
        readCellName(m, cellName(cell.row, cell.col));
        return;
    }
    m.parsed = {};
    m.parsed.cell = cell;
    m.spot3 = cell.col;
}

std::optional<std::string> readCellName(MoveUnderTest& m, std::string_view name) {
    if (const std::optional<ball::Cell> cell = cellFromName(name)) {
        readCell(m, *cell);
        return std::nullopt;
    }
    // Any other text is cut as a cell's name would be. The 24 endings: "l1"
    // to "l9" (a column of one digit after "col"), "10" to "24".
    ParsedCell& p = m.parsed;
    const std::string_view spot = name.size() >= 2 ? name.substr(name.size() - 2) : name;
    p.spot = std::string(spot);
    const bool oneDigit = spot.size() == 2 && spot[0] == 'l' && parseWhole(spot.substr(1), 1, 9);
    const bool twoDigits = spot.size() == 2 && parseWhole(spot, 10, 24);
    if (oneDigit || twoDigits) {
        const size_t digits = oneDigit ? 1 : 2;
        p.spays = std::string(name.substr(0, name.size() - digits));
        p.spot2 = std::string(name.substr(name.size() - digits));
    }
    // An unrecognised name keeps the previous pieces; before any, the column stays 0.
    const std::string column = spot2Text(p);
    if (column.empty()) return std::nullopt;
    // Only a value set from outside can be no column here: it names no cell.
    std::string why;
    const auto col = parseWhole(column, 1, 24, &why);
    m.spot3 = col ? static_cast<int>(*col) : 0;
    if (!col) return numberError("spot2 names no column", column, why);
    return std::nullopt;
}

void sortBoneMove(Controller& c, ball::Cell cell) {
    readCell(c.move, cell);
    if (c.profile.online()) c.engine.log().info("bone moves sorted");
}

std::optional<std::string> sortBoneMove(Controller& c, std::string_view name) {
    std::optional<std::string> refusal = readCellName(c.move, name);
    if (c.profile.online()) c.engine.log().info("bone moves sorted");
    return refusal;
}

std::optional<PieceId> loadSelected(Controller& c) { return loadSelected(c, lookupOf(c.move.selected)); }

std::optional<PieceId> loadSelected(Controller& c, const Lookup& selected) {
    const std::optional<PieceId> piece = relayArray(c.position, c.move, selected);
    if (c.profile.ownNumbering && !selected.ended) c.engine.log().info("relay chosen piece");
    if (!piece) return std::nullopt;
    const Entry& e = *c.move.relayChosenPiece;
    c.move.aliveState = e.alive();
    c.move.currentPosition = {e.row(), e.col()};
    return piece;
}

namespace {

enum class Target { Parsed, Given };

// No piece selected: nothing is checked, and no move is legal.
std::optional<PieceId> examine(Controller& c, Target target, const Lookup& selected) {
    const std::optional<PieceId> piece = loadSelected(c, selected);
    if (!piece) return std::nullopt;
    if (target == Target::Parsed) {
        c.move.tryPosition.col = c.move.spot3;
        if (!setPositionX(c.move) && c.profile.online()) c.engine.log().info("not working");
    }
    const Ruling range = rangeValid(c.position, c.move.turncolor, *piece, c.move.currentPosition, c.move.tryPosition);
    if (!range.ends && c.profile.online() && c.profile.classic()) c.engine.log().info("end range valid");
    // A move the piece's pattern does not name is refused; so is a parsed
    // column that names no cell (0), and a cell the side's own piece holds.
    bool legal = range.verdict.value_or(false);
    if (target == Target::Parsed && c.move.spot3 == 0) legal = false;
    if (checkspot(c.position, c.move.turncolor, c.move.tryPosition)) legal = false;
    if (c.profile.online()) {
        c.engine.log().info("checked spot");
        c.engine.log().info("move examined");
    }
    return legal ? piece : std::nullopt;
}

}  // namespace

std::optional<PieceId> examineMove(Controller& c) { return examineMove(c, lookupOf(c.move.selected)); }
std::optional<PieceId> examineMove(Controller& c, const Lookup& selected) {
    return examine(c, Target::Parsed, selected);
}
std::optional<PieceId> examineMoveB(Controller& c) {
    return examine(c, Target::Given, lookupOf(c.move.selected));
}

}  // namespace orb
