// Every on-screen element of every scene lies inside the window. The rects
// are fractions of the window, so this holds at any size the window takes.
#include <gtest/gtest.h>

#include <string>

#include "board/profile.h"
#include "online/lobby.h"
#include "shell/lobby_scene.h"
#include "shell/menu.h"
#include "shell/menu_scene.h"
#include "support/menu.h"

namespace orb {
namespace {

// The number of elements looked at.
int expectInside(const Scene& scene, const std::string& loaded) {
    constexpr float kSlack = 1e-4f;
    int seen = 0;
    for (const auto& o : scene.objects()) {
        if (!o->ui) continue;
        ++seen;
        const glm::vec4 r = o->ui->rect;
        EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.z <= 1.0f + kSlack && r.y + r.w <= 1.0f + kSlack)
            << o->name() << " in " << loaded << ": " << r.x << " " << r.y << " " << r.z << " " << r.w;
    }
    return seen;
}

TEST(Layout, EveryElementOfEverySceneLiesInsideTheWindow) {
    test::Menu m;
    registerLobbyScenes(m.engine());
    std::vector<std::string> scenes = {kTitleScene, kMenuOpeningScene, MenuLogic::kMenuScene};
    for (const Profile* p : {&profiles::gamestart, &profiles::infinityOnline}) scenes.push_back(online::lobbySceneOf(*p));
    for (int i = 0; i < kProfileCount; ++i) scenes.emplace_back(allProfiles()[i]->sceneName);
    for (const std::string& name : scenes) {
        ASSERT_TRUE(m.engine().loadScene(name)) << name;
        EXPECT_GT(expectInside(*m.engine().scene(), name) + expectInside(m.engine().kept(), name), 10) << name;
    }
}

}  // namespace
}  // namespace orb
