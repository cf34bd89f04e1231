#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "board/cell_bits.h"
#include "board/pieces.h"
#include "board/profile.h"
#include "board/registry.h"

namespace orb {

class Behaviour;
class Engine;
class Object;
class SoundSource;
struct Clip;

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

// One value per piece kind, indexed by the kind.
template <class T>
struct PerKind {
    std::array<T, kKindCount> items{};
    T& operator[](Kind k) { return items[static_cast<size_t>(k)]; }
    const T& operator[](Kind k) const { return items[static_cast<size_t>(k)]; }
};

// The computer's marks on its own pieces, each list indexed by piece number.
// The lists are sized once, from the marks table (board/bookkeeping.cpp): in
// the offline controllers for the kinds of their rule set, empty elsewhere.
struct ComputerMarks {
    PerKind<std::vector<int>> locked;   // moving the piece was found to expose a more valuable one
    PerKind<std::vector<int>> protect;  // the threatened piece is defended by another
    PerKind<std::vector<int>> tried;    // the quiet mover is not to pick it again
    PerKind<std::vector<std::vector<int>>> directions;  // per piece, the direction codes its quiet mover drew
    int kingLocked = 0;
    std::vector<int> spunned;  // the knight and jester movers' leap-try flags
};

// The values the scene sets on the controller's scene object before the
// start: the sound clips and two panels.
struct SceneValues {
    const Clip* soundFile = nullptr;
    const Clip* winSound = nullptr;
    const Clip* loseSound = nullptr;
    const Clip* gameSound = nullptr;
    const Clip* queenSound = nullptr;
    const Clip* killSound = nullptr;
    Object* infoScreen = nullptr;
    Object* winScreen = nullptr;
};

// The whole state of one game of one mode controller, with the field names
// the rules are written in. The subsystems are functions over it.
struct Controller : SceneValues {
    Controller(const Profile& profile, Engine& engine, Behaviour& behaviour);
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    const Profile& profile;
    Engine& engine;
    Behaviour& behaviour;  // the scene script: delayed calls by name go through it

    // Piece registry, census, cell-angle grid.
    Registry registry;
    std::vector<int32_t> censusX, censusY;       // 200 each once the game has started
    // The board cells the used census slots name; see censusChanged.
    CellBits censusCells;
    std::array<std::vector<glm::vec3>, 13> rowcol;  // rowcol[r] is `row<r>col`, 25 triples

    // Move under test and cell-name parsing.
    std::string turncolor, selected, selected2, spot, spot2, spays, chosenPiece;
    int spot3 = 0;
    Entry* relayChosenPiece = nullptr;
    int aliveState = 0;
    int currentPositionX = 0, currentPositionY = 0, tryPositionX = 0, tryPositionY = 0;
    bool isValid = false;

    // Game status.
    bool whitealive = true, blackalive = true, bluealive = false, redalive = false;
    int playerteam = 1;
    int nextUpdate = 1;
    int thisturn = 0, whoami = 0, teamset = 0;

    // Clocks and online move exchange.
    int TIME_minutes = 0, TIME_seconds = 0, tickUpdate = 0, tickings = 0, warningticks = 0;
    int MoonTurn = 0, WorldTurn = 0, opponent = 0;
    std::string selectedX;
    glm::vec3 MoveX{0.0f};
    int allPosX = 0, allPosY = 0, killed = 0, lastX = 0, lastY = 0, gameovered = 0;
    int spun = 0;
    uint32_t syncDirty = 0;  // change bits not yet sent
    bool isHost = false;     // online: this device hosts the game

    // Highlight probes and markers.
    int gothigh = 0, toohigh = 0, highLightX = 0, highLightY = 0;
    std::string highLightMarker, highLightMarker2, highLightMarker3, highLightMarker4, highLightMarker5;
    std::vector<int> rangedMoves;
    int REM = 0;

    // The loaded scene's cell objects "row<r>col<c>", then its x-cells, by
    // cell number: looked up once per scene (board/looks.h), null where the
    // scene has none.
    struct CellObjects {
        uint64_t scene = 0;  // the Scene::serial they were looked up in; 0 none
        std::array<Object*, 2 * CellBits::kCells> objects{};
    };
    CellObjects cellObjects;

    // Scene objects looked up at the start.
    Object* gameover3 = nullptr;  // "WIN"
    Object* gameover2 = nullptr;  // "LOSE"
    Object* go = nullptr;
    Object* stop = nullptr;
    Object* slow = nullptr;
    Object* YOUWHITE = nullptr;
    Object* YOUBLACK = nullptr;
    Object* whosturn = nullptr;

    // Sound.
    SoundSource* mySound = nullptr;
    SoundSource* mySound2 = nullptr;
    float volume = 0.0f;

    // End of game and leaderboard.
    bool gameIsOver = false;
    int64_t gotScore = 0;
    int velmar = 0;

    // The person's last move (offline).
    std::string previousPiece;
    int formerSpotX = 0, formerSpotY = 0;

    // The computer's state (offline controllers).
    bool kingUltraDanger = false, alreadyMoved = false, overRide = false, isDanger = false;
    int attackerX = 0, attackerY = 0, movingX = 0, movingY = 0, spun2 = 0;
    std::string selected3;  // the piece a computer routine works with: a rescue's attacker
    int selected4 = 0;      // the threatened piece's number; for the king's rescue the attacker's
    std::string guessWhom;  // the threatened kind's word, for the block searches
    ComputerMarks marks;

    // Fields the host replicates online: the value is stored and, online,
    // when it changed, its bit is marked for sending. Offline they are plain.
    template <class T>
    void setSynced(T& field, const T& value, uint32_t bit) {
        if (field == value) return;
        field = value;
        if (profile.online()) syncDirty |= bit;
    }

    // Online play: the host commands a move application sends (the move: the
    // piece object's name, its model's angles, the target row and column and
    // the capture flag), the side draw the start broadcasts and the
    // application of a received move. Unset, nothing is sent.
    std::function<void(Controller&, const std::string& which, const glm::vec3& where, int row, int col, int die)>
        cmdSendPos;
    std::function<void(Controller&)> cmdSendMove, otherMoves;
    std::function<void(Controller&, const std::string& white, const std::string& black)> cmdSendDeath;
    std::function<void(Controller&, int who)> rpcOppon;

    // Lives as long as the controller: results that arrive later (games
    // service callbacks) check it before they touch the state.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);

    // Services the game logic uses.
    Object* findObject(const std::string& name) const;
    void logInfo(const std::string& text) const;
    void invoke(const std::string& method, double seconds) const;
    void cancelInvoke(const std::string& method) const;
};

}  // namespace orb
