#include "play/click.h"

#include "board/cell_names.h"
#include "board/piece_lookup.h"
#include "engine/engine.h"
#include "play/apply.h"
#include "play/bookkeeping.h"
#include "play/move_check.h"
#include "view/highlight.h"
#include "view/looks.h"
#include "view/pick.h"

namespace orb {

namespace {

std::optional<std::string> castRay(Controller& c) {
    auto ray = c.engine.pointerRay();
    if (!ray) return std::nullopt;
    auto hit = pickTarget(c.position, c.move.selected, c.scene, *ray);
    if (!hit) return std::nullopt;
    return hit->object->name();
}

// This device's turn. Online also every received move is applied and the
// host has answered this device's own last move: until then the counts of
// moves differ, and a move would overtake one the host has not passed on.
bool myTurn(const Controller& c) {
    return c.deviceSide() == c.position.sideToMove() &&
           (c.profile.offline() || c.exchange.MoonTurn == c.exchange.WorldTurn);
}

// Whether the piece hit is the enemy's: of the side not to move in
// pass-and-play, else, on this device's turn, of the side it does not play.
bool enemyTest(const Controller& c, const PieceId& piece) {
    const std::optional<Side> against = c.profile.passAndPlay() ? c.move.turncolor : c.deviceSide();
    if (!c.profile.passAndPlay() && !myTurn(c)) return false;
    return against && piece.side == otherSide(*against);
}

// The model of a piece back to the plain shader, or to the glow of the selection.
void plain(Controller& c, const PieceId& piece) { setShader(c.scene, piece, kShaderDiffuse); }
void glow(Controller& c, const PieceId& piece) { setShader(c.scene, piece, kShaderGlow); }

// The selection steps of a piece click: the previous selection dropped,
// the piece selected and loaded, its destinations lit.
void takeSelection(Controller& c, const PieceId& piece) {
    if (c.move.selected) plain(c, *c.move.selected);
    resetRanged(c.probes, c.profile);
    resetSpaceHighlights(c.probes, c.scene);
    c.move.selected = piece;
    loadSelected(c);
    lightDestinations(c.position, c.move.chosenPiece, c.move.currentPosition, c.probes, c.scene);
}

// The side whose pieces a click on this device may move: the side to move
// in pass-and-play, the person's white against the computer, this device's
// side online (none before it is known).
std::optional<Side> moverSide(const Controller& c) {
    if (c.profile.passAndPlay()) return c.move.turncolor;
    if (c.profile.againstComputer()) return Side::White;
    return c.deviceSide();
}

// The mover's piece standing on the cell, if any. A piece model is smaller
// than its cell: a tap on the cell round its foot means the piece, as no
// move onto one's own piece is ever legal.
std::optional<PieceId> moverPieceOn(const Controller& c, ball::Cell cell) {
    const std::optional<Side> side = moverSide(c);
    if (!side) return std::nullopt;
    for (const PieceId& id : c.position.registry().declared()) {
        const Entry* e = c.position.registry().at(id);
        if (id.side == *side && e->alive() == 1 && e->row() == cell.row && e->col() == cell.col &&
            inScene(c.profile, id))
            return id;
    }
    return std::nullopt;
}

}  // namespace

void phoneClick(Controller& c) {
    const std::optional<std::string> hit = castRay(c);
    if (!hit) return;
    // The name hit, resolved once for every step of the click: a cell, or a
    // piece. The cell of one of the mover's pieces is a click on that piece.
    std::optional<ball::Cell> cell = cellFromName(*hit);
    std::optional<PieceId> piece = cell ? moverPieceOn(c, *cell) : findPiece(c.position, *hit);
    if (piece) cell.reset();
    if (!cell && !piece) return;  // the ball itself, or any other object
    if (piece && c.move.selected && enemyTest(c, *piece)) {
        hitEnemy(c, *piece);
        return;
    }
    if (piece) {
        // Against the computer the person plays white: a black piece is
        // never the person's selection.
        if (c.profile.againstComputer() && piece->side != Side::White) return;
        SelectPiece(c, *piece);
        return;
    }
    if (c.profile.online() && !myTurn(c)) return;
    SelectSpace(c, *cell);
}

void SelectPiece(Controller& c, const PieceId& piece) {
    if (c.profile.online()) c.engine.log().info("leftclicked " + objectName(c.profile, piece));
    takeSelection(c, piece);
    if (c.profile.infinity() && c.profile.againstComputer()) resetSelectionBookkeeping(c.computer);
    glow(c, piece);
}

void restoreSelection(Controller& c, const std::optional<PieceId>& before) {
    if (!before || before->side != Side::White) {
        c.move.selected = before;  // no piece of the person's was selected
        return;
    }
    const Entry* e = c.position.registry().at(*before);
    if (e && e->alive() == 1) {
        takeSelection(c, *before);
        glow(c, *before);
        return;
    }
    // The piece was taken: its selection is dropped.
    plain(c, *before);
    resetSpaceHighlights(c.probes, c.scene);
    c.move.selected.reset();
}

}  // namespace orb
