#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/app.h"
#include "engine/clock.h"
#include "engine/games.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/net/network.h"
#include "engine/network_hooks.h"
#include "engine/random.h"
#include "engine/raycast.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/sound.h"

namespace orb {

struct EngineOptions {
    std::optional<uint64_t> seed;
    bool headless = false;
    bool echoLog = false;
    // Where the games service keeps scores; none keeps them in memory.
    std::optional<std::filesystem::path> scoreFile;
};

// Owns the engine services and the loaded scene, and runs frames.
class Engine final : public SceneHost {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    Random& random() { return random_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    Audio& audio() { return audio_; }
    AppServices& app() { return app_; }
    MeshLibrary& meshes() { return meshes_; }
    GamesService& games() { return games_; }
    NetworkManager& net() { return net_; }
    NetworkHooks& network() { return network_; }
    bool headless() const { return options_.headless; }
    const EngineOptions& options() const { return options_; }

    // Scenes are built by code, one builder per scene name.
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
    // Replaces the loaded scene now: builds the new one, wakes and starts it.
    // The leaderboard screen closes with the scene it was opened over.
    bool loadScene(const std::string& name);
    // Replaces the loaded scene at the end of the current frame.
    void requestScene(const std::string& name) override { requested_ = name; }
    Scene* scene() override { return scene_.get(); }
    // Objects that outlive scene loads (the menu and its controller): updated
    // and shown with every loaded scene, over it.
    Scene& kept();
    const Scene* keptIfAny() const { return kept_.get(); }
    // The object of that name in the loaded scene, else among the kept ones, or null.
    Object* find(std::string_view name) const;
    // When the leaderboard screen opened (a number from nextOpening()), for
    // its place among the panels of kScreenStack; 0 while it is closed.
    uint64_t screenOpened();

    glm::ivec2 screenSize() const { return screen_; }
    void setScreenSize(glm::ivec2 s) { screen_ = s; }

    // The ray of a click this frame: the driver's aimed ray, or the active
    // camera's ray through the pointer.
    std::optional<Ray> pointerRay();
    std::vector<Hit> raycastAll(const Ray& ray);

    // One frame: time advances by dt, then input, what arrived from the
    // network, start of new behaviours, updates, due delayed calls and
    // routines, and a requested scene change.
    void frame(double dt);

private:
    EngineOptions options_;
    Log log_;
    Random random_;
    Clock clock_;
    Scheduler scheduler_;
    Input input_;
    Audio audio_;
    AppServices app_;
    MeshLibrary meshes_;
    GamesService games_;
    NetworkManager net_{log_, *this};
    NetworkHooks network_;  // what the shell stops when the player leaves: the manager above
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> kept_;  // declared before scene_: destroyed after it
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> requested_;
    glm::ivec2 screen_{1280, 720};
    uint64_t screenOpened_ = 0;
};

}  // namespace orb
