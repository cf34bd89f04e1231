/*
 * Runs each frame of a game and keeps the turn state behind it: the side to move, the lost sides,
 * the online clock and the signs that show them. Offline the work is done every frame; online the
 * clock, the judged side and the other device's moves are handled at most once a second. Signs and
 * clicks wait for `teamset`, which setTeam sets once this device's side is known. A lost side is
 * picked up by the next frame update, which schedules the new game.
 */
#include "play/turn.h"

#include <cmath>

#include "board/piece_sets.h"
#include "engine/engine.h"
#include "play/click.h"
#include "play/markers.h"
#include "view/looks.h"

namespace orb {

namespace {

bool clicked(Controller& c) {
    Input& in = c.engine.input();
    return in.pointerWentDown(0) || in.padWentDown("Xbuttona");
}

// Online the flag set here stops the turn clock, so frameUpdate must call this before it tests the
// clock.
void scheduleEndIfLost(Controller& c) {
    for (bool alive : {c.position.whitealive(), c.position.blackalive()}) {
        if (alive) continue;
        if (c.profile.online()) c.exchange.gameovered = 1;
        c.invoke("startNewGame", 1.0);
    }
}

void turnSigns(Controller& c) {
    // Once a side is lost nobody is to move: the signs go. Pass-and-play's
    // label names the side to move, so it goes too (the turn that passed
    // with the last move is the loser's); a device's own side stays.
    const bool over = !c.position.whitealive() || !c.position.blackalive();
    if (c.profile.passAndPlay()) {
        show(c.scene.go, !over);
        show(c.scene.stop, false);
        show(c.scene.slow, false);
        // Offline this device's side is white, so a match means that white is to move.
        bool white = c.deviceSide() == c.position.sideToMove();
        show(c.scene.YOUWHITE, !over && white);
        show(c.scene.YOUBLACK, !over && !white);
        return;
    }
    bool mine = c.deviceSide() == c.position.sideToMove();
    show(c.scene.stop, !over && !mine);
    show(c.scene.slow, false);
    show(c.scene.go, !over && mine);
}

void click(Controller& c) {
    if (!clicked(c)) return;
    // Done before the click is handled, so that it cannot wipe looks the click itself gives.
    if (c.profile.infinity()) clearGenies(c.scene);
    phoneClick(c);
}

}  // namespace

// With no side to move, or a lost one, `turncolor` keeps its last value.
void turnChanger(const Position& p, MoveUnderTest& m) {
    if (const std::optional<Side> side = p.sideToMove(); side && p.alive(*side)) m.turncolor = side;
}

void clearGenies(SceneRefs& c) {
    setColor(c, "white_genie1", Color{1, 1, 1, 1});
    for (Side s : kSides)
        for (int n : sets::kGenies) {
            // White genie 1 is reset through its colour above; its shader is left alone.
            if (s == Side::White && n == 1) continue;
            setShader(c, std::string(sideWord(s)) + "_genie" + std::to_string(n), kShaderDiffuse);
        }
}

void setTurn(Position& p, Exchange& x, int turn) {
    if (p.setSideToMove(turn)) x.markChanged(sync::thisturn);
}

void loseSide(Position& p, Exchange& x, Side s) {
    if (p.setAlive(s, false)) x.markChanged(s == Side::White ? sync::whitealive : sync::blackalive);
}

void clockStep(Controller& c) {
    // Seconds below ten get a leading zero: 12 and 5 give "12:05".
    std::string text = std::to_string(c.exchange.TIME_minutes) + (c.exchange.TIME_seconds < 10 ? ":0" : ":") +
                       std::to_string(c.exchange.TIME_seconds);
    if (c.scene.whosturn && c.scene.whosturn->ui) {
        c.scene.whosturn->ui->text = text;
        c.scene.whosturn->ui->color = Color{0, 1, 0, 1};
    }
    // Tested before the countdown, so the side loses on the same step that shows 0:00. The words
    // sent mirror the alive flags of white and black, in that order.
    if (c.exchange.TIME_minutes == 0 && c.exchange.TIME_seconds == 0) {
        const std::optional<Side> mine = c.deviceSide();
        if (mine == Side::White) {
            loseSide(c.position, c.exchange, Side::White);
            if (c.exchange.cmdSendDeath) c.exchange.cmdSendDeath("false", "true");
        } else if (mine == Side::Black) {
            loseSide(c.position, c.exchange, Side::Black);
            if (c.exchange.cmdSendDeath) c.exchange.cmdSendDeath("true", "false");
        }
    }
    // From 12:00 the seconds fall to -1, which becomes 11:59.
    if (--c.exchange.TIME_seconds < 0) {
        --c.exchange.TIME_minutes;
        c.exchange.TIME_seconds = 59;
    }
}

void frameUpdate(Controller& c) {
    if (c.profile.offline()) {
        paintMarkers(c.probes, c.scene);
        scheduleEndIfLost(c);
        turnChanger(c.position, c.move);
        if (c.teamset == 0) return;
        turnSigns(c);
        click(c);
        return;
    }
    scheduleEndIfLost(c);
    const double now = c.engine.clock().time();
    if (now >= c.exchange.nextUpdate) {
        // At 7.4 the next step falls due at 8. A late frame runs one step, not one for each second
        // missed.
        c.exchange.nextUpdate = static_cast<int>(std::floor(now)) + 1;
        if (c.deviceSide() == c.position.sideToMove() && c.exchange.gameovered == 0) clockStep(c);
        turnChanger(c.position, c.move);
        if (c.exchange.MoonTurn < c.exchange.WorldTurn && c.exchange.otherMoves) c.exchange.otherMoves();
    }
    if (c.teamset == 0) return;
    turnSigns(c);
    click(c);
}

namespace {

// The colour labels start hidden: the choice of sides shows this device's
// and hides the other.
void showOwnSide(Controller& c) {
    // Relies on `whoami`, so setTeam must store the side before it calls this.
    const std::optional<Side> mine = c.deviceSide();
    if (!mine) return;
    show(*mine == Side::White ? c.scene.YOUBLACK : c.scene.YOUWHITE, false);
    show(*mine == Side::White ? c.scene.YOUWHITE : c.scene.YOUBLACK, true);
}

}  // namespace

std::optional<Side> sideOfThisDevice(const Profile& p, const Exchange& x) {
    if (p.offline()) return Side::White;
    // `opponent` holds the side drawn for the client; until it holds a side's code there is no
    // answer.
    const std::optional<Side> given = sideOfCode(x.opponent);
    if (!given) return std::nullopt;
    // The host plays the side the client was not given.
    return x.isHost ? otherSide(*given) : *given;
}

void setTeam(Controller& c) {
    const std::optional<Side> side = sideOfThisDevice(c.profile, c.exchange);
    if (!side) {
        // A device waits for the side the host draws rather than play none.
        c.engine.log().once("waiting for sides", LogLevel::Info, "waiting for the side drawn by the host");
        // Tries again a tenth of a second later; `teamset` stays 0 meanwhile, so frameUpdate takes
        // no clicks.
        c.invoke("setTeam", 0.1);
        return;
    }
    c.whoami = sideCode(*side);
    showOwnSide(c);
    c.teamset = 1;
}

void closeShit(SceneRefs& c) {
    show(c.gameover2, false);
    show(c.gameover3, false);
}

}  // namespace orb
