#include "play/apply.h"

#include <iterator>
#include <span>
#include <string_view>
#include <utility>

#include "board/cell_names.h"
#include "board/lookup.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "play/capture.h"
#include "play/enemy.h"
#include "play/markers.h"
#include "play/move_check.h"
#include "play/position.h"
#include "play/promotion.h"
#include "view/highlight.h"
#include "view/looks.h"

namespace orb {

namespace {

// What the end of the move leaves of this device's selection.
enum class Ending {
    Dropped,   // the selection dropped
    Received,  // this device's own selection stays; the received piece and cells are named
};

// What the application does differently by where the move comes from.
struct Row {
    Marks marks;
    Ending ending;
    bool keepsAngles = true;          // `MoveX` takes the model's angles (a received move brings its own)
    bool recordsForComputer = false;  // the person's cell-click move, kept for the computer's promotion blocks
    bool rearmsIdle = false;          // the idle countdown starts again
    bool counts = false;              // `MoonTurn` counts the move
    bool sends = false;               // to the host: the move (CmdSendPos), and at the reset CmdSendMove
    bool switchesTurn = false;        // offline the side to move switches here
    bool replies = false;             // against the computer, the person's move starts its turn
    // The online clicks' diagnostic lines, after the model step and after the sound.
    std::span<const std::string_view> afterModel{}, afterSound{};
};

constexpr std::string_view kCellClickModelLines[] = {"bone moved", "got passed movebone", "got passed resethighlights"};
constexpr std::string_view kEnemyClickModelLines[] = {"bone2 moved2"};
constexpr std::string_view kEnemyClickSoundLines[] = {"right button ended"};

// By Source: the cell click, the enemy click, the computer's commit, the
// received move. What a move takes differs by source too (captureRule).
constexpr Row kOffline[] = {
    {.marks = Marks::BySide, .ending = Ending::Dropped, .recordsForComputer = true, .switchesTurn = true,
     .replies = true},
    {.marks = Marks::BySide, .ending = Ending::Dropped, .switchesTurn = true, .replies = true},
    {.marks = Marks::None, .ending = Ending::Dropped, .switchesTurn = true},
    {.marks = Marks::Received, .ending = Ending::Received, .keepsAngles = false, .rearmsIdle = true, .counts = true},
};
constexpr Row kOnline[] = {
    {.marks = Marks::OwnByDevice, .ending = Ending::Dropped, .counts = true, .sends = true,
     .afterModel = kCellClickModelLines},
    {.marks = Marks::OwnByDevice, .ending = Ending::Dropped, .counts = true, .sends = true,
     .afterModel = kEnemyClickModelLines, .afterSound = kEnemyClickSoundLines},
    // The computer plays only offline.
    kOffline[static_cast<size_t>(Source::Computer)],
    {.marks = Marks::ReceivedByDevice, .ending = Ending::Received, .keepsAngles = false, .counts = true},
};

static_assert(std::size(kOffline) == 4 && std::size(kOnline) == 4, "a row for every source");

const Row& rowOf(const Profile& p, Source s) { return (p.online() ? kOnline : kOffline)[static_cast<size_t>(s)]; }

// Online the clicks write diagnostic lines.
void note(const Controller& c, const std::string& line) {
    if (c.profile.online()) c.engine.log().info(line);
}

// What the pictures of a change show besides its outcome.
struct Shown {
    Marks marks;
    float park;                  // where the models of the pieces taken go
    std::optional<Side> device;             // this device's side (`whoami`), for the marks by device
    const std::optional<PieceId>& plainly;  // the piece whose model goes back to the plain shader
};

// The pictures of a change of the position: the lit cells cleared, the
// models of the pieces taken parked and the mover's turned onto its target,
// a piece back to the plain shader, the move marked, the promoted pieces'
// models swapped in, then the move's clip and a queen clip per promotion.
void present(SceneRefs& scene, HighlightProbes& h, const Outcome& o, const Shown& shown) {
    const Move& m = o.move;
    resetSpaceHighlights(h, scene);
    for (const PieceId& id : m.captured) setPivotPosition(scene, id, shown.park);
    setPivotEuler(scene, m.piece, m.angles);
    if (shown.plainly) setShader(scene, *shown.plainly, kShaderDiffuse);
    markMove(scene, h, shown.device, m, shown.marks);
    for (const PieceId& from : m.promoted)
        takePlace(scene, from, promotedTo(from), promotedPark(scene.profile));
    // The capture clip, or the move clip at 0.1.
    if (m.killed == 1) playSound(scene, scene.killSound, scene.volume);
    if (m.killed == 0) playSound(scene, scene.soundFile, 0.1f);
    for (size_t n = 0; n < m.promoted.size(); ++n) playSound(scene, scene.queenSound, scene.volume);
}

// What a change of the position leaves for the rest of the game, in the
// rules' order: the replicated fields marked, the end of the game timed,
// the diagnostic lines, the idle countdown and the count of moves, online
// the move sent, and the fields the move leaves behind. `mover` is the
// object name of the piece that moved.
void settle(Controller& c, const Outcome& o, Source source, const std::string& mover) {
    const Move& m = o.move;
    const Profile& p = c.profile;
    const Row& row = rowOf(p, source);
    const CaptureRule& rule = captureRule(p, source);

    if (!m.captured.empty()) c.exchange.setSynced(c.exchange.killed, 1, sync::killed);
    // A received move that takes a king ends the game two (white) or three (black) seconds on.
    for (size_t side = 0; side < o.kingTaken.size(); ++side)
        if (o.kingTaken[side] && rule.kingEndsGameLater) c.invoke("startNewGame", side == 0 ? 2.0 : 3.0);
    if (row.keepsAngles) c.exchange.setSynced(c.exchange.MoveX, m.angles, sync::MoveX);
    for (std::string_view line : row.afterModel) c.engine.log().info(std::string(line));
    if (p.online() && !endsInGroup(Chain::Record, m.piece)) c.engine.log().info("move recorded");
    if (p.ownNumbering) c.engine.log().info("grid recorded");
    for (std::string_view line : row.afterSound) c.engine.log().info(std::string(line));
    if (row.rearmsIdle) {
        c.exchange.tickings = 75;
        c.exchange.warningticks = 20;
    }
    // Counted before it is sent: when the host's count of moves rises, this
    // device's already holds it, so it never replays its own.
    if (row.counts) ++c.exchange.MoonTurn;
    if (row.sends && c.exchange.cmdSendPos) c.exchange.cmdSendPos(mover, m.angles, m.to.row, m.to.col, m.killed);
    // The end-of-move reset: online the host is asked to pass the turn; the
    // capture flag back to 0.
    if (row.sends && c.exchange.cmdSendMove) c.exchange.cmdSendMove();
    c.exchange.setSynced(c.exchange.killed, 0, sync::killed);
    if (p.ownNumbering) c.engine.log().info("grid recorded");
    // The fields the move leaves behind, as the rules give them.
    if (row.recordsForComputer) {
        c.personsMove.previousPiece = m.piece;
        c.personsMove.formerSpot = m.from;
    }
    switch (row.ending) {
        case Ending::Dropped:
            c.move.selected.reset();
            break;
        case Ending::Received:
            c.move.chosenPiece = m.piece;
            if (const Entry* e = c.position.registry().at(m.piece)) c.move.relayChosenPiece = e;
            c.exchange.lastX = m.from.row;
            c.exchange.lastY = m.from.col;
            c.move.tryPosition = m.to;
            break;
    }
    // Against the computer, a move white made (the person's) starts its turn.
    if (row.replies && p.againstComputer() && !c.computer.overRide && m.piece.side == Side::White) {
        c.invoke("computerMove", 1.0);
        c.invoke("glitch", 2.0);
        c.invoke("dontGlitch", 3.0);
    }
}

}  // namespace

Move applyMove(Controller& c, Move made, Source source) {
    const Profile& p = c.profile;
    const Row& row = rowOf(p, source);
    const std::array<bool, 2> alive{c.position.whitealive(), c.position.blackalive()};
    Outcome o = c.position.change(std::move(made), row.switchesTurn);
    const Move& m = o.move;
    // The sides the change lost, replicated online.
    if (alive[0] && !c.position.whitealive()) c.exchange.markChanged(sync::whitealive);
    if (alive[1] && !c.position.blackalive()) c.exchange.markChanged(sync::blackalive);
    // The mover, or for a received move this device's own selection, which
    // stays selected (it is no part of the move), goes back to the plain shader.
    const std::string mover = objectName(p, m.piece);
    const std::optional<PieceId> moved = m.piece;
    const Shown shown{.marks = row.marks,
                      .park = captureRule(p, source).park.value_or(p.parkPosition),
                      .device = c.deviceSide(),
                      .plainly = row.ending == Ending::Received ? c.move.selected : moved};
    present(c.scene, c.probes, o, shown);
    settle(c, o, source, mover);
    return std::move(o.move);
}

void SelectSpace(Controller& c, ball::Cell hit) {
    // A click leaves no verdict behind: it acts on its own check's.
    c.move.isValid = false;
    if (c.profile.online()) {
        c.exchange.setSynced(c.exchange.killed, 0, sync::killed);
        const std::optional<PieceId>& loaded = c.move.chosenPiece;
        if (!c.move.turncolor || !loaded || loaded->side != *c.move.turncolor) return;
    }
    c.move.selected2 = hit;
    note(c, "rightclicked " + cellName(hit.row, hit.col));
    const std::optional<PieceId> mine = c.move.selected;
    if (!mine) return;
    // Against the computer the person plays white only: a cell click moves a
    // white piece while white is to move, never the computer's pieces.
    if (c.profile.againstComputer() && (c.position.sideToMove() != Side::White || mine->side != Side::White)) return;
    note(c, "right button started");
    sortBoneMove(c, hit);
    const std::optional<PieceId> piece = examineMove(c);
    if (!piece) {
        note(c, "wrong move");
        return;
    }
    applyMove(c, moveOf(c.position, *piece, c.move.tryPosition, Source::CellClick, c.exchange.killed),
              Source::CellClick);
}

void hitEnemy(Controller& c, const PieceId& enemy) {
    c.move.selected2 = enemy;
    c.move.isValid = false;  // as the cell click: no verdict left behind
    note(c, "2nd Left clicked " + objectName(c.profile, enemy));
    setEnemy(c.position, c.move, enemy);
    if (!endsInGroup(Chain::Enemy, enemy)) note(c, "enemy set");
    note(c, "tryX = " + std::to_string(c.move.tryPosition.row));
    note(c, "tryY = " + std::to_string(c.move.tryPosition.col));
    const std::optional<PieceId> piece = examineMoveB(c);
    if (!piece) {
        note(c, "wrong move");
        if (c.move.selected) setShader(c.scene, *c.move.selected, kShaderDiffuse);
        c.move.selected.reset();
        resetSpaceHighlights(c.probes, c.scene);
        return;
    }
    applyMove(c, moveOf(c.position, *piece, c.move.tryPosition, Source::EnemyClick, c.exchange.killed),
              Source::EnemyClick);
}

std::optional<Move> executeComp(Controller& c) {
    if (!c.move.isValid) return std::nullopt;
    // Only a move found legal here and now is played: a verdict left over
    // from another trial, or a cell off the board, plays nothing. The
    // verdict found is left in `isValid`, the sign of a committed move.
    const ball::Cell* to = std::get_if<ball::Cell>(&c.move.selected2);
    std::optional<PieceId> piece;
    if (to && ball::onBoard(*to)) {
        sortBoneMove(c, *to);
        piece = examineMove(c);
    }
    c.move.isValid = piece.has_value();
    if (!piece) return std::nullopt;
    return playComputerMove(c, *piece, c.move.tryPosition);
}

Move playComputerMove(Controller& c, const PieceId& piece, ball::Cell to) {
    return applyMove(c, moveOf(c.position, piece, to, Source::Computer, c.exchange.killed), Source::Computer);
}

}  // namespace orb
