#include <gtest/gtest.h>

#include "board/position.h"
#include "engine/engine.h"
#include "play/controller.h"
#include "shell/game_scene.h"
#include "view/looks.h"

namespace orb {
namespace {

// The cell objects a controller keeps follow the loaded scene: a scene
// loaded again, an object destroyed or one created later is found as
// findObject finds it, never a stale pointer (which the sanitizer build
// would report).
TEST(CellObjects, FollowTheLoadedScene) {
    Engine engine(EngineOptions{1, true, false, {}});
    registerGameScenes(engine);
    Behaviour behaviour;
    Controller c(profiles::aloneClassic, engine, behaviour);
    const std::string scene(profiles::aloneClassic.sceneName);

    EXPECT_EQ(cellObject(c.scene, 3, 4), nullptr);  // no scene yet
    engine.loadScene(scene);
    EXPECT_EQ(cellObject(c.scene, 3, 4), engine.scene()->find("row3col4"));
    EXPECT_EQ(cellObject(c.scene, 3, 4, true), engine.scene()->find("xrow3col4"));
    EXPECT_EQ(cellObject(c.scene, 0, 4), nullptr);
    EXPECT_EQ(cellObject(c.scene, 3, 25), nullptr);

    engine.loadScene(scene);  // new objects in place of the old
    Object* cell = engine.scene()->find("row3col4");
    setCellShader(c.scene, 3, 4, kShaderGlow);
    EXPECT_EQ(cell->renderer->material->shader, kShaderGlow);

    engine.scene()->destroy(*cell);
    EXPECT_EQ(cellObject(c.scene, 3, 4), nullptr);
    engine.log().drain();
    setCellShader(c.scene, 3, 4, kShaderDiffuse);
    EXPECT_TRUE(engine.log().contains("no scene object \"row3col4\"; step skipped"));

    Object& again = engine.scene()->create("row3col4");
    again.renderer.emplace();
    EXPECT_EQ(cellObject(c.scene, 3, 4), &again);
    setCellShader(c.scene, 3, 4, kShaderGlow);
    EXPECT_EQ(again.renderer->material->shader, kShaderGlow);
}

}  // namespace
}  // namespace orb
