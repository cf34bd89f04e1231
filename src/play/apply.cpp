#include "play/apply.h"

#include <iterator>
#include <span>
#include <string_view>

#include "board/looks.h"
#include "board/setup.h"
#include "engine/scene.h"
#include "play/capture.h"
#include "play/markers.h"
#include "play/move_check.h"
#include "play/promotion.h"
#include "play/record.h"
#include "play/turn.h"
#include "view/highlight.h"

namespace orb {

namespace {

// What the end of the move leaves of this device's selection.
enum class Ending {
    Click,     // the selection dropped and `isValid` false
    Commit,    // the selection dropped; `isValid` stays set as the sign of a committed move
    Received,  // this device's own selection stays; the received piece and cells are named
};

// What the application does differently by where the move comes from.
struct Row {
    const CaptureRule* capture;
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

// By Source: the cell click, the enemy click, the computer's commit, the received move.
constexpr Row kOffline[] = {
    {.capture = &kLocalCapture, .marks = Marks::BySide, .ending = Ending::Click, .recordsForComputer = true,
     .switchesTurn = true, .replies = true},
    {.capture = &kLocalCapture, .marks = Marks::BySide, .ending = Ending::Click, .switchesTurn = true, .replies = true},
    {.capture = &kLocalCapture, .marks = Marks::None, .ending = Ending::Commit, .switchesTurn = true},
    {.capture = &kReceivedCapture, .marks = Marks::Received, .ending = Ending::Received, .keepsAngles = false,
     .rearmsIdle = true, .counts = true},
};
constexpr Row kOnline[] = {
    {.capture = &kLocalCapture, .marks = Marks::OwnByDevice, .ending = Ending::Click, .counts = true, .sends = true,
     .afterModel = kCellClickModelLines},
    {.capture = &kLocalCapture, .marks = Marks::OwnByDevice, .ending = Ending::Click, .counts = true, .sends = true,
     .afterModel = kEnemyClickModelLines, .afterSound = kEnemyClickSoundLines},
    // The computer plays only offline.
    kOffline[static_cast<size_t>(Source::Computer)],
    {.capture = &kReceivedCaptureOnline, .marks = Marks::ReceivedByDevice, .ending = Ending::Received,
     .keepsAngles = false, .counts = true},
};

static_assert(std::size(kOffline) == 4 && std::size(kOnline) == 4, "a row for every source");

const Row& rowOf(const Profile& p, Source s) { return (p.online() ? kOnline : kOffline)[static_cast<size_t>(s)]; }

// Online the clicks write diagnostic lines.
void note(const Controller& c, const std::string& line) {
    if (c.profile.online()) c.logInfo(line);
}

void note(const Controller& c, std::span<const std::string_view> lines) {
    for (std::string_view line : lines) c.logInfo(std::string(line));
}

// The steps of an applied move, in the order applyMove takes them.

// The model pivot turned onto the target cell.
void movebone(Controller& c, const Move& m, const Row& row) {
    setPivotEuler(c, pivotName(c.profile, m.piece), m.angles);
    if (row.keepsAngles) c.setSynced(c.MoveX, m.angles, sync::MoveX);
    note(c, row.afterModel);
}

// Every highlight cleared, the selected piece back to the plain shader: the
// mover, or for a received move this device's own selection, which stays
// selected (it is no part of the move).
void unlight(Controller& c, const Move& m, const Row& row) {
    resetSpaceHighlights(c);
    if (row.ending != Ending::Received)
        setShader(c, objectName(c.profile, m.piece), kShaderDiffuse);
    else if (!contains(c.selected, "dang"))
        setShader(c, c.selected, kShaderDiffuse);
}

// The capture clip, or the move clip at 0.1.
void moveSound(Controller& c, const Move& m) {
    if (m.killed == 1) playSound(c, c.killSound, c.volume);
    if (m.killed == 0) playSound(c, c.soundFile, 0.1f);
}

void rearmIdle(Controller& c) {
    c.tickings = 75;
    c.warningticks = 20;
}

// The move to the host. It is counted before it is sent: when the host's count
// of moves rises, this device's already holds it, so it never replays its own.
void sendPos(Controller& c, const Move& m) {
    if (c.cmdSendPos) c.cmdSendPos(c, objectName(c.profile, m.piece), m.angles, m.to.row, m.to.col, m.killed);
}

// The end-of-move reset: online the host is asked to pass the turn; the
// capture flag back to 0.
void resetthings(Controller& c, const Row& row) {
    if (row.sends && c.cmdSendMove) c.cmdSendMove(c);
    c.setSynced(c.killed, 0, sync::killed);
}

// The fields the move leaves behind, as the rules give them.
void leaveFields(Controller& c, const Move& m, const Row& row) {
    if (row.recordsForComputer) {
        c.previousPiece = objectName(c.profile, m.piece);
        c.formerSpotX = m.from.row;
        c.formerSpotY = m.from.col;
    }
    switch (row.ending) {
        case Ending::Click:
            c.isValid = false;
            c.selected = "dang";
            return;
        case Ending::Commit:
            c.selected = "dang";
            return;
        case Ending::Received:
            c.chosenPiece = pieceKey(c.profile, m.piece);
            if (Entry* e = c.registry.at(m.piece)) c.relayChosenPiece = e;
            c.lastX = m.from.row;
            c.lastY = m.from.col;
            c.tryPositionX = m.to.row;
            c.tryPositionY = m.to.col;
            return;
    }
}

// Against the computer, a move white made (the person's) starts its turn.
void scheduleReply(Controller& c, const Move& m) {
    if (!c.profile.againstComputer() || c.overRide || m.piece.side != Side::White) return;
    c.invoke("computerMove", 1.0);
    c.invoke("glitch", 2.0);
    c.invoke("dontGlitch", 3.0);
}

// Against the computer the person plays white only: a cell click moves a
// white piece while white is to move, never the computer's pieces.
bool personsMove(const Controller& c) {
    const std::optional<PieceId> piece = findPiece(c, c.selected);
    return c.thisturn == sideCode(Side::White) && piece && piece->side == Side::White;
}

ball::Cell tried(const Controller& c) { return {c.tryPositionX, c.tryPositionY}; }

}  // namespace

void applyMove(Controller& c, const Move& m, Source source) {
    const Row& row = rowOf(c.profile, source);
    killenemy(c, m.captured, *row.capture);
    movebone(c, m, row);
    unlight(c, m, row);
    markMove(c, m, row.marks);
    recordMove(c, m.piece, m.to);
    recordGrid(c);
    moveSound(c, m);
    note(c, row.afterSound);
    if (row.rearmsIdle) rearmIdle(c);
    if (row.counts) ++c.MoonTurn;
    if (row.sends) sendPos(c, m);
    resetthings(c, row);
    promote(c, m.promoted);
    recordGrid(c);
    if (row.switchesTurn) nextTurn(c);
    leaveFields(c, m, row);
    if (row.replies) scheduleReply(c, m);
}

Move moveOf(const Controller& c, const PieceId& piece, ball::Cell to, Source source) {
    Move m;
    m.piece = piece;
    m.to = to;
    if (const Entry* e = c.registry.at(piece)) m.from = {e->row(), e->col()};
    if (ball::onBoard(to)) m.angles = c.rowcol[static_cast<size_t>(to.row)][static_cast<size_t>(to.col)];
    m.captured = takenBy(c, piece, to, *rowOf(c.profile, source).capture);
    m.promoted = promotionsOf(c, piece, to, m.captured);
    m.killed = m.captured.empty() ? c.killed : 1;
    return m;
}

void SelectSpace(Controller& c, const std::optional<std::string>& hit) {
    if (c.profile.online()) {
        c.setSynced(c.killed, 0, sync::killed);
        c.isValid = false;
        if (c.turncolor.empty() || !contains(c.chosenPiece, c.turncolor)) return;
    }
    c.isValid = false;
    if (!hit) return;
    c.selected2 = *hit;
    note(c, "rightclicked " + *hit);
    if (!contains(c.selected2, "row") || contains(c.selected, "dang") || !contains(c.selected, "_")) return;
    if (c.profile.againstComputer() && !personsMove(c)) return;
    note(c, "right button started");
    sortBoneMove(c);
    const std::optional<PieceId> piece = examineMove(c);
    if (!c.isValid || !piece) {
        note(c, "wrong move");
        return;
    }
    applyMove(c, moveOf(c, *piece, tried(c), Source::CellClick), Source::CellClick);
}

void hitEnemy(Controller& c, const std::optional<std::string>& hit) {
    if (hit) c.selected2 = *hit;
    c.isValid = false;
    note(c, "2nd Left clicked " + c.selected2);
    // A name that finds no piece tries no capture.
    if (!setEnemy(c)) return;
    note(c, "tryX = " + std::to_string(c.tryPositionX));
    note(c, "tryY = " + std::to_string(c.tryPositionY));
    const std::optional<PieceId> piece = examineMoveB(c);
    if (!c.isValid || !piece) {
        note(c, "wrong move");
        setShader(c, c.selected, kShaderDiffuse);
        c.selected = "dang";
        resetSpaceHighlights(c);
        return;
    }
    applyMove(c, moveOf(c, *piece, tried(c), Source::EnemyClick), Source::EnemyClick);
}

std::optional<Move> executeComp(Controller& c) {
    if (!c.isValid) return std::nullopt;
    // Only a move found legal here and now is played: a verdict left over
    // from another trial, or a cell name off the board, plays nothing.
    c.isValid = false;
    if (!cellFromName(c.selected2)) return std::nullopt;
    sortBoneMove(c);
    const std::optional<PieceId> piece = examineMove(c);
    if (!c.isValid || !piece) return std::nullopt;
    const Move m = moveOf(c, *piece, tried(c), Source::Computer);
    applyMove(c, m, Source::Computer);
    return m;
}

}  // namespace orb
