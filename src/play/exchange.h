#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

namespace orb {

// Change bits of the fields that the host replicates to the client.
namespace sync {
inline constexpr uint32_t whitealive = 0x1;
inline constexpr uint32_t blackalive = 0x2;
inline constexpr uint32_t thisturn = 0x4;
inline constexpr uint32_t selectedX = 0x8;
inline constexpr uint32_t MoveX = 0x10;
inline constexpr uint32_t allPosX = 0x20;
inline constexpr uint32_t allPosY = 0x40;
inline constexpr uint32_t killed = 0x80;
inline constexpr uint32_t WorldTurn = 0x100;
inline constexpr uint32_t opponent = 0x200;
}  // namespace sync

// The clocks and the online move exchange: the turn clock and counters, the
// fields the host replicates with their change bits, and the host's send
// hooks. The bits of the position's replicated fields (the alive flags, the
// side to move) are marked here too: the position's own step changes its
// field, and the step that called it marks the bit (play/turn.h: setTurn,
// loseSide; the move's application).
struct Exchange {
    explicit Exchange(bool online) : online_(online) {}

    int nextUpdate = 1;
    int TIME_minutes = 0, TIME_seconds = 0, tickUpdate = 0, tickings = 0, warningticks = 0;
    int MoonTurn = 0, WorldTurn = 0, opponent = 0;
    std::string selectedX;
    glm::vec3 MoveX{0.0f};
    int allPosX = 0, allPosY = 0, killed = 0, lastX = 0, lastY = 0, gameovered = 0;
    int spun = 0;  // online, the start's side draw, which the host broadcasts
    uint32_t syncDirty = 0;  // change bits not yet sent
    bool isHost = false;     // online: this device hosts the game

    // The exchange's own fields that the host replicates: the value is
    // stored and, online, when it changed, its bit is marked for sending.
    // Offline they are plain.
    template <class T>
    void setSynced(T& field, const T& value, uint32_t bit) {
        if (field == value) return;
        field = value;
        markChanged(bit);
    }
    // The bit of a replicated field another step changed, online.
    void markChanged(uint32_t bit) {
        if (online_) syncDirty |= bit;
    }

    // Online play, each hook given what it sends: the host commands a move
    // application sends (the move: the piece object's name, its model's
    // angles, the target row and column and the capture flag; then the turn
    // passed on), a loss on time (each side's alive word), the side draw the
    // start broadcasts; and the application of a received move, which the
    // online layer makes from the fields it keeps. Unset, nothing is sent.
    std::function<void(const std::string& which, const glm::vec3& where, int row, int col, int die)> cmdSendPos;
    std::function<void()> cmdSendMove, otherMoves;
    std::function<void(const std::string& white, const std::string& black)> cmdSendDeath;
    std::function<void(int who)> rpcOppon;

private:
    bool online_;
};

}  // namespace orb
