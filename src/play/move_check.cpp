#include "play/move_check.h"

#include <array>

#include "board/setup.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "rules/validation.h"

namespace orb {

void noSelection(MoveUnderTest& m) {
    m.selected.reset();
    m.selected2 = m.spot = m.spays = "dang";
}

std::optional<PieceId> relayArray(Position& p, MoveUnderTest& m, const Lookup& found) {
    m.chosenPiece = found.piece;
    if (found.piece) m.relayChosenPiece = p.registry.at(*found.piece);
    return found.piece;
}

bool setPositionX(MoveUnderTest& c) {
    static constexpr std::array<std::pair<const char*, int>, 12> kRows{
        {{"10", 10}, {"11", 11}, {"12", 12}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6},
         {"7", 7}, {"8", 8}, {"9", 9}}};
    for (const auto& [text, row] : kRows) {
        if (c.spays.find(text) != std::string::npos) {
            c.tryPositionX = row;
            return true;
        }
    }
    return false;
}

std::optional<std::string> sortBoneMove(Controller& c) {
    std::optional<std::string> refusal = parseCellName(c.move);
    if (c.profile.online()) c.engine.log().info("bone moves sorted");
    return refusal;
}

std::optional<std::string> parseCellName(MoveUnderTest& c) {
    const std::string& name = c.selected2;
    c.spot = name.size() >= 2 ? name.substr(name.size() - 2) : name;
    // The 24 endings: "l1" to "l9" (a column of one digit after "col"), "10" to "24".
    const std::string_view spot = c.spot;
    const bool oneDigit = spot.size() == 2 && spot[0] == 'l' && parseWhole(spot.substr(1), 1, 9);
    const bool twoDigits = spot.size() == 2 && parseWhole(spot, 10, 24);
    if (oneDigit) {
        c.spays = name.substr(0, name.size() - 1);
        c.spot2 = name.substr(name.size() - 1);
    } else if (twoDigits) {
        c.spays = name.substr(0, name.size() - 2);
        c.spot2 = name.substr(name.size() - 2);
    }
    // An unrecognised name keeps the previous parse; before any, the column stays 0.
    std::optional<std::string> refusal;
    if (!c.spot2.empty()) {
        // Only a value set from outside can be no column here: it names no cell.
        std::string why;
        auto col = parseWhole(c.spot2, 1, 24, &why);
        c.spot3 = col ? static_cast<int>(*col) : 0;
        if (!col) refusal = numberError("spot2 names no column", c.spot2, why);
    }
    return refusal;
}

std::optional<PieceId> loadSelected(Controller& c) { return loadSelected(c, lookupOf(c.move.selected)); }

std::optional<PieceId> loadSelected(Controller& c, const Lookup& selected) {
    const std::optional<PieceId> piece = relayArray(c.position, c.move, selected);
    if (c.profile.ownNumbering && !selected.ended) c.engine.log().info("relay chosen piece");
    if (!piece) return std::nullopt;
    const Entry& e = *c.move.relayChosenPiece;
    c.move.aliveState = e.alive();
    c.move.currentPositionX = e.row();
    c.move.currentPositionY = e.col();
    return piece;
}

namespace {

enum class Target { Parsed, Given };

// A name that finds no piece checks nothing, so `isValid` keeps the caller's value.
std::optional<PieceId> examine(Controller& c, Target target, const Lookup& selected) {
    const std::optional<PieceId> piece = loadSelected(c, selected);
    if (!piece) return std::nullopt;
    if (target == Target::Parsed) {
        c.move.tryPositionY = c.move.spot3;
        if (!setPositionX(c.move) && c.profile.online()) c.engine.log().info("not working");
    }
    if (!rangeValid(c.position, c.move, *piece) && c.profile.online() && c.profile.classic())
        c.engine.log().info("end range valid");
    // A parsed column that names no cell (0) is no move, whatever the caller left.
    if (target == Target::Parsed && c.move.spot3 == 0) c.move.isValid = false;
    checkspot(c.position, c.move);
    if (c.profile.online()) {
        c.engine.log().info("checked spot");
        c.engine.log().info("move examined");
    }
    return piece;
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
