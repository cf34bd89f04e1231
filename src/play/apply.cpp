#include "play/apply.h"

#include "board/looks.h"
#include "board/setup.h"
#include "engine/scene.h"
#include "play/capture.h"
#include "play/markers.h"
#include "play/move_check.h"
#include "play/movement.h"
#include "play/promotion.h"
#include "play/record.h"
#include "view/highlight.h"

namespace orb {

namespace {

// The steps of an applied move, each named; the clicks and the computer's
// commit are short lists of them.

void setKilled(Controller& c, int v) { c.setSynced(c.killed, v, sync::killed); }

// The person's cell-click move, kept for the computer's promotion blocking.
void recordForComputer(Controller& c) {
    c.previousPiece = c.selected;
    c.formerSpotX = c.currentPositionX;
    c.formerSpotY = c.currentPositionY;
}

// Every highlight cleared, the moved piece back to the plain shader.
void unlight(Controller& c) {
    resetSpaceHighlights(c);
    setShader(c, c.selected, kShaderDiffuse);
}

void recordAndSound(Controller& c) {
    recordMove(c);
    recordGrid(c);
    moveSound(c);
}

// The moved piece back to the plain shader, and no selection (offline).
void releaseSelection(Controller& c) {
    setShader(c, c.selected, kShaderDiffuse);
    c.killed = 0;
    c.selected = "dang";
}

void promote(Controller& c) {
    promotePawn(c);
    promoteDelegate(c);  // Infinity only
    recordGrid(c);
}

void switchTurn(Controller& c) {
    if (c.thisturn == 1)
        c.thisturn = 2;
    else if (c.thisturn == 2)
        c.thisturn = 1;
}

// Against the computer the person plays white only: a cell click moves a
// white piece while white is to move, never the computer's pieces.
bool personsMove(const Controller& c) {
    const std::optional<PieceId> piece = findPiece(c, c.selected);
    return c.thisturn == sideCode(Side::White) && piece && piece->side == Side::White;
}

void scheduleReply(Controller& c) {
    if (!c.profile.againstComputer() || c.overRide || !contains(c.turncolor, "white")) return;
    c.invoke("computerMove", 1.0);
    c.invoke("glitch", 2.0);
    c.invoke("dontGlitch", 3.0);
}

// Offline: the reset, promotion, the switch of the side to move, the markers
// and, against the computer, its reply.
void finishOffline(Controller& c) {
    resetthings(c);
    promote(c);
    switchTurn(c);
    showLastMove(c);
    scheduleReply(c);
}

// Online: this device's move is coloured by its own side and sent to the host.
void colourOwnMove(Controller& c) {
    if (c.whoami != 1 && c.whoami != 2) return;
    const Color& color = c.whoami == 2 ? kMarkerYellow : kMarkerGrey;
    c.highLightMarker4 = cellName(c.currentPositionX, c.currentPositionY);
    setColor(c, c.highLightMarker4, color);
    c.highLightMarker5 = cellName(c.tryPositionX, c.tryPositionY);
    setColor(c, c.highLightMarker5, color);
}

void sendAndClose(Controller& c) {
    ++c.MoonTurn;
    if (c.cmdSendPos) c.cmdSendPos(c);
    resetthings(c);
    promote(c);
}

}  // namespace

void moveSound(Controller& c) {
    if (c.killed == 1) playSound(c, c.killSound, c.volume);
    if (c.killed == 0) playSound(c, c.soundFile, 0.1f);
}

void resetthings(Controller& c) {
    if (c.profile.online()) {
        setShader(c, c.selected, kShaderDiffuse);
        if (c.cmdSendMove) c.cmdSendMove(c);
        c.isValid = false;
        c.selected = "dang";
        setKilled(c, 0);
        return;
    }
    releaseSelection(c);
    c.isValid = false;
}

void SelectSpace(Controller& c, const std::optional<std::string>& hit) {
    const bool online = c.profile.online();
    if (online) {
        setKilled(c, 0);
        c.isValid = false;
        if (c.turncolor.empty() || !contains(c.chosenPiece, c.turncolor)) return;
    }
    c.isValid = false;
    if (!hit) return;
    c.selected2 = *hit;
    if (online) c.logInfo("rightclicked " + *hit);
    if (!contains(c.selected2, "row") || contains(c.selected, "dang") || !contains(c.selected, "_")) return;
    if (c.profile.againstComputer() && !personsMove(c)) return;
    if (online) c.logInfo("right button started");
    sortBoneMove(c);
    examineMove(c);
    if (!c.isValid) {
        if (online) c.logInfo("wrong move");
        return;
    }
    if (online) {
        resetSpaceHighlights(c);
        killenemy(c);
        movebone(c);
        c.logInfo("got passed movebone");
        c.logInfo("got passed resethighlights");
        setShader(c, c.selected, kShaderDiffuse);
        colourOwnMove(c);
        recordAndSound(c);
        sendAndClose(c);
        return;
    }
    recordForComputer(c);
    killenemy(c);
    movebone(c);
    unlight(c);
    recordAndSound(c);
    finishOffline(c);
}

void hitEnemy(Controller& c, const std::optional<std::string>& hit) {
    const bool online = c.profile.online();
    if (hit) c.selected2 = *hit;
    c.isValid = false;
    if (online) c.logInfo("2nd Left clicked " + c.selected2);
    // A name that finds no piece tries no capture.
    if (!setEnemy(c)) return;
    if (online) {
        c.logInfo("tryX = " + std::to_string(c.tryPositionX));
        c.logInfo("tryY = " + std::to_string(c.tryPositionY));
    }
    examineMoveB(c);
    if (!c.isValid) {
        if (online) c.logInfo("wrong move");
        setShader(c, c.selected, kShaderDiffuse);
        c.selected = "dang";
        resetSpaceHighlights(c);
        return;
    }
    killenemy(c);
    movebone2(c);
    unlight(c);
    if (online) {
        colourOwnMove(c);
        recordAndSound(c);
        c.logInfo("right button ended");
        sendAndClose(c);
        return;
    }
    recordAndSound(c);
    finishOffline(c);
}

void executeComp(Controller& c) {
    if (!c.isValid) return;
    // Only a move found legal here and now is played: a verdict left over
    // from another trial, or a cell name off the board, plays nothing.
    c.isValid = false;
    if (!cellFromName(c.selected2)) return;
    sortBoneMove(c);
    examineMove(c);
    if (!c.isValid) return;
    killenemy(c);
    movebone(c);
    resetSpaceHighlights(c);
    recordAndSound(c);
    releaseSelection(c);
    promote(c);
    switchTurn(c);
}

}  // namespace orb
