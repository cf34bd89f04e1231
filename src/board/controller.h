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
struct Controller;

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

// The game is made of named parts, each the fields that belong together, so
// that a function's signature says what it may touch: the move checks take
// the position and the move under test, the highlighting adds its probes and
// the scene, a trial move takes the position alone. Controller aggregates
// them all, with the field names unchanged (`c.field`, the driver's table);
// only the steps that run a turn take it whole.

// The position: the registry and the census that follows it, the cell-angle
// grid a move's angles come from, which sides are alive, the side to move,
// and the cell a trial move has left (`movingX`, `movingY`), which the
// move checks pass over. Changed only by the change of a move
// (play/position.h), the start, the trial guards and the fixture steps.
struct Position {
    explicit Position(const Profile& p);

    const Profile& profile;
    Registry registry;
    std::vector<int32_t> censusX, censusY;  // 200 each once the game has started
    // The board cells the used census slots name; see censusChanged.
    CellBits censusCells;
    std::array<std::vector<glm::vec3>, 13> rowcol;  // rowcol[r] is `row<r>col`, 25 triples
    bool whitealive = true, blackalive = true, bluealive = false, redalive = false;
    int thisturn = 0;
    // Offline, the row and column the move checks pass over (0: none).
    int movingX = 0, movingY = 0;
};

// The move under test: the piece, the side judged, the cells, the verdict,
// and the parse of a cell name into them.
struct MoveUnderTest {
    std::string turncolor, selected, selected2, spot, spot2, spays, chosenPiece;
    int spot3 = 0;
    Entry* relayChosenPiece = nullptr;
    int aliveState = 0;
    int currentPositionX = 0, currentPositionY = 0, tryPositionX = 0, tryPositionY = 0;
    bool isValid = false;
};

// The highlighting's probes, its cursor, the lit-cell record and the markers
// of the last moves.
struct HighlightProbes {
    int gothigh = 0, toohigh = 0, highLightX = 0, highLightY = 0;
    std::string highLightMarker, highLightMarker2, highLightMarker3, highLightMarker4, highLightMarker5;
    std::vector<int> rangedMoves;
    int REM = 0;
};

// The clocks and the online move exchange: the turn clock and counters, the
// fields the host replicates with their change bits, and the host's send
// hooks. The change bits are marked here only: a mutator of another part
// changes its field, and the step that called it marks the bit.
struct Exchange {
    explicit Exchange(bool online) : online_(online) {}

    int nextUpdate = 1;
    int TIME_minutes = 0, TIME_seconds = 0, tickUpdate = 0, tickings = 0, warningticks = 0;
    int MoonTurn = 0, WorldTurn = 0, opponent = 0;
    std::string selectedX;
    glm::vec3 MoveX{0.0f};
    int allPosX = 0, allPosY = 0, killed = 0, lastX = 0, lastY = 0, gameovered = 0;
    int spun = 0;
    uint32_t syncDirty = 0;  // change bits not yet sent
    bool isHost = false;     // online: this device hosts the game

    // Fields the host replicates online: the value is stored and, online,
    // when it changed, its bit is marked for sending. Offline they are plain.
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

// The scene a game shows itself in: the engine that holds it, its cell
// objects, the objects and sounds looked up at the start and the values the
// scene sets before it. Pieces are named in it as the profile names them.
struct SceneRefs : SceneValues {
    SceneRefs(const Profile& p, Engine& e) : profile(p), engine(e) {}

    const Profile& profile;
    Engine& engine;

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

    Object* findObject(const std::string& name) const;
};

// The computer's state (offline controllers): its flags, the attacker's
// cell, the names its routines hand on and its marks on its own pieces.
struct ComputerState {
    bool kingUltraDanger = false, alreadyMoved = false, overRide = false, isDanger = false;
    int attackerX = 0, attackerY = 0, spun2 = 0;
    std::string selected3;  // the piece a computer routine works with: a rescue's attacker
    int selected4 = 0;      // the threatened piece's number; for the king's rescue the attacker's
    std::string guessWhom;  // the threatened kind's word, for the block searches
    ComputerMarks marks;
};

// The whole state of one game of one mode controller: its parts, and what
// belongs to the game as a whole.
struct Controller {
    Controller(const Profile& profile, Engine& engine, Behaviour& behaviour);
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    const Profile& profile;
    Engine& engine;  // the services: the log, the random draws, the network, the games service
    Position position;
    MoveUnderTest move;
    HighlightProbes probes;
    Exchange exchange;
    SceneRefs scene;
    ComputerState computer;
    Behaviour& behaviour;  // the scene script: delayed calls by name go through it

    // Who plays which side on this device.
    int playerteam = 1;
    int whoami = 0, teamset = 0;

    // End of game and leaderboard.
    bool gameIsOver = false;
    int64_t gotScore = 0;
    int velmar = 0;

    // The person's last move (offline).
    std::string previousPiece;
    int formerSpotX = 0, formerSpotY = 0;

    // Lives as long as the controller: results that arrive later (games
    // service callbacks) check it before they touch the state.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);

    // Services the game logic uses.
    void invoke(const std::string& method, double seconds) const;
    void cancelInvoke(const std::string& method) const;
};

}  // namespace orb
