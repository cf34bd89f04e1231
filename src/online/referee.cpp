#include "online/link.h"

#include <cmath>
#include <utility>

#include "board/cell_names.h"
#include "board/piece_lookup.h"
#include "board/registry.h"
#include "engine/engine.h"
#include "online/replay.h"
#include "play/apply.h"
#include "rules/validation.h"

namespace orb::online {

namespace {

using Refusal = std::optional<std::string>;

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The angles a mover's model takes on its target cell, as every device
// computes them from the cell-angle grid.
bool anglesOfCell(const Position& c, const glm::vec3& v, int row, int col) {
    const glm::vec3 want = c.rowcol()[static_cast<size_t>(row)][static_cast<size_t>(col)];
    return std::abs(v.x - want.x) < 0.01f && std::abs(v.y - want.y) < 0.01f && std::abs(v.z - want.z) < 0.01f;
}

// A move of `which` (the piece `id` it names) by the side `mover` onto
// (row, col) with the model's angles `where`, judged on this device's board
// as a click would judge it.
Refusal refuseMove(const Position& c, const std::optional<PieceId>& id, const std::string& which,
                   const glm::vec3& where, int row, int col, Side mover) {
    if (!id) return "no piece \"" + which + "\"";
    if (id->side != mover) return which + " is not a piece of the side that moves";
    const Entry& e = *c.registry().at(*id);
    if (e.alive() != 1 || !CellBits::onBoard(e.row(), e.col())) return which + " is not on the board";
    if (!CellBits::onBoard(row, col)) return "no cell row " + std::to_string(row) + " col " + std::to_string(col);
    if (!finite(where)) return "angles that are not numbers";
    if (!anglesOfCell(c, where, row, col)) return "angles of another cell than " + cellName(row, col);
    if (!moveAllowed(c, id->kind, mover, {e.row(), e.col()}, {row, col}, true))
        return which + " may not move to " + cellName(row, col);
    return std::nullopt;
}

// The host's client plays the side the host drew for it.
Refusal refuseClientTurn(const Position& p, const Exchange& x) {
    const std::optional<Side> sender = sideOfCode(x.opponent);
    if (!sender) return std::string("the sides are not drawn yet");
    if (p.sideToMove() != sender) return std::string("it is not the sender's turn");
    return std::nullopt;
}

}  // namespace

Refusal acceptSendPos(Link& l, const SendPos& p) {
    Controller& c = l.controller();
    if (auto why = refuseClientTurn(c.position, c.exchange)) return why;
    if (l.clientMoved) return std::string("the sender has already moved this turn");
    if (p.die != 0 && p.die != 1) return "a capture flag of " + std::to_string(p.die);
    const std::optional<PieceId> id = pieceNamed(c.position, p.which);
    const Side sender = *sideOfCode(c.exchange.opponent);  // drawn: refuseClientTurn
    if (auto why = refuseMove(c.position, id, p.which, p.where, p.X, p.Y, sender)) return why;
    // The move count it will replay under, once the move broadcast counts it.
    l.accepted = Link::Accepted{c.exchange.WorldTurn + 1, receivedMove(c.position, *id, {p.X, p.Y}, p.where, p.die)};
    return std::nullopt;
}

Refusal refuseSendMove(Link& l) {
    if (auto why = refuseClientTurn(l.controller().position, l.controller().exchange)) return why;
    if (!l.clientMoved) return std::string("the sender has not moved this turn");
    return std::nullopt;
}

Refusal refuseSendDeath(Link& l, const SendDeath& p) {
    const Exchange& c = l.controller().exchange;
    const std::optional<Side> sender = sideOfCode(c.opponent);
    if (!sender) return std::string("the sides are not drawn yet");
    // A device may lose on time only for its own side.
    const std::string& other = *sender == Side::White ? p.black : p.white;
    if (contains(other, "false")) return std::string("a loss on time for the other side");
    return std::nullopt;
}

Refusal refuseState(const Exchange& c, const Synced& v, uint32_t mask, const std::optional<PieceId>& named) {
    auto has = [mask](uint32_t bit) { return (mask & bit) != 0; };
    if (has(sync::thisturn) && !isSideCode(v.thisturn)) return "a side to move of " + std::to_string(v.thisturn);
    if (has(sync::allPosX) && (v.allPosX < 0 || v.allPosX > 12)) return "a target row of " + std::to_string(v.allPosX);
    if (has(sync::allPosY) && (v.allPosY < 0 || v.allPosY > 24)) return "a target column of " + std::to_string(v.allPosY);
    if (has(sync::killed) && v.killed != 0 && v.killed != 1) return "a capture flag of " + std::to_string(v.killed);
    if (has(sync::WorldTurn) && v.WorldTurn < c.WorldTurn) return "a move count that goes back";
    if (has(sync::opponent) && v.opponent != 0 && !isSideCode(v.opponent)) return "a drawn side of " + std::to_string(v.opponent);
    if (has(sync::MoveX) && !finite(v.MoveX)) return std::string("angles that are not numbers");
    if (has(sync::selectedX) && !v.selectedX.empty() && !named) return "no piece \"" + v.selectedX + "\"";
    return std::nullopt;
}

Refusal refuseReceivedMove(const Position& p, const Exchange& x, std::optional<Side> device,
                           const std::optional<PieceId>& id) {
    if (!device) return std::string("this device has no side");
    // The received move is always the other side's.
    return refuseMove(p, id, x.selectedX, x.MoveX, x.allPosX, x.allPosY, otherSide(*device));
}

std::optional<PieceId> Link::pieceOf(const std::string& name) const {
    return name == named.name ? named.piece : pieceNamed(c_.position, name);
}

void replayReceivedMove(Link& l) {
    Controller& c = l.controller();
    // Until the sides are fixed this device cannot tell whose move it is.
    if (c.teamset == 0) return;
    // The host judged its client's move when it came; a client judges the
    // move broadcast now.
    std::optional<Move> accepted;
    if (l.accepted && l.accepted->turn == c.exchange.WorldTurn) accepted = l.accepted->move;
    const std::optional<PieceId> id = accepted ? std::optional(accepted->piece) : l.pieceOf(c.exchange.selectedX);
    if (id) {
        const Entry& e = *c.position.registry().at(*id);
        if (e.row() == c.exchange.allPosX && e.col() == c.exchange.allPosY) {
            c.engine.log().info("received move already applied: " + c.exchange.selectedX + " on " +
                                cellName(c.exchange.allPosX, c.exchange.allPosY));
            c.exchange.MoonTurn = c.exchange.WorldTurn;
            return;
        }
    }
    if (!accepted) {
        if (auto why = refuseReceivedMove(c.position, c.exchange, c.deviceSide(), id)) {
            c.engine.log().once("refused move " + std::to_string(c.exchange.WorldTurn), LogLevel::Warning,
                                "refused the received move " + std::to_string(c.exchange.WorldTurn) + ": " + *why);
            return;
        }
        accepted = receivedMove(c.position, *id, {c.exchange.allPosX, c.exchange.allPosY}, c.exchange.MoveX,
                                c.exchange.killed);
    }
    l.accepted.reset();
    applyReceivedMove(c, std::move(*accepted));
}

}  // namespace orb::online
