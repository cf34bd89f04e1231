#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/cell_bits.h"
#include "board/profile.h"

namespace orb {

class Engine;
class Object;
class SoundSource;
struct Clip;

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
    // cell number: looked up once per scene (view/looks.h), null where the
    // scene has none.
    struct CellObjects {
        uint64_t scene = 0;  // the Scene::serial they were looked up in; 0 none
        std::array<Object*, 2 * CellBits::kCells> objects{};
    };
    CellObjects cellObjects;

    // Scene objects looked up at the start (findStartObjects), null where
    // the scene has none.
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
    // Looks up the objects above in the loaded scene.
    void findStartObjects();
};

}  // namespace orb
