#include "engine/engine.h"

namespace orb {

Engine::Engine(EngineOptions options)
    : options_(options), random_(options.seed), scheduler_(log_), app_(log_), games_(log_, options.scoreFile) {
    log_.setEcho(options.echoLog);
    app_.setLaunchEnabled(!options.headless);
    // The shell stops the network through these; a manager exists while a
    // connection is open or being opened.
    network_.hasManager = [this] { return net_.live(); };
    network_.run = [this](NetworkHooks::Step step) {
        switch (step) {
            case NetworkHooks::Step::StopClient: net_.stopClient(); break;
            case NetworkHooks::Step::StopHost: net_.stopHost(); break;
            case NetworkHooks::Step::StopServer: net_.stopServer(); break;
            case NetworkHooks::Step::DisconnectAll: net_.disconnectAll(); break;
            case NetworkHooks::Step::DestroyManager: net_.shutdown(); break;
        }
    };
    network_.shutdown = [this] { net_.shutdown(); };
}

Engine::~Engine() {
    scene_.reset();
    kept_.reset();
}

Scene& Engine::kept() {
    if (!kept_) kept_ = std::make_unique<Scene>(*this, scheduler_, clock_, "kept");
    return *kept_;
}

Object* Engine::find(std::string_view name) const {
    if (scene_)
        if (Object* o = scene_->find(name)) return o;
    return kept_ ? kept_->find(name) : nullptr;
}

void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Engine::loadScene(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log_.warn("no scene named \"" + name + "\"");
        return false;
    }
    scene_.reset();
    // The leaderboard screen belongs to the game that asked for it: it goes
    // with that game's scene, and its place with it. The scene's delayed
    // calls went with the scene, so no later request of it opens it again.
    games_.closeOverlay();
    games_.setOverlayAreas({});
    scene_ = std::make_unique<Scene>(*this, scheduler_, clock_, name);
    it->second(*scene_);
    scene_->startPending();
    if (kept_) {
        kept_->startPending();  // what the builder added to the kept objects
        for (Behaviour* b : kept_->behaviours()) b->sceneLoaded();
    }
    return true;
}

std::optional<Ray> Engine::pointerRay() {
    if (input_.rayOverride()) return input_.rayOverride();
    if (!scene_) return std::nullopt;
    Object* cam = scene_->activeCamera();
    if (!cam) return std::nullopt;
    return screenRay(*cam, input_.pointerPosition(), screen_);
}

std::vector<Hit> Engine::raycastAll(const Ray& ray) {
    if (!scene_) return {};
    return orb::raycastAll(*scene_, meshes_, ray);
}

uint64_t Engine::screenOpened() {
    // The games service opens the screen on its own: it is seen to open
    // here, asked at each frame's start and after the frame's delayed calls,
    // before anything is opened over it.
    if (!games_.overlayVisible())
        screenOpened_ = 0;
    else if (screenOpened_ == 0)
        screenOpened_ = nextOpening();
    return screenOpened_;
}

void Engine::frame(double dt) {
    clock_.advance(dt);
    input_.beginFrame();
    screenOpened();
    net_.pump(clock_.time());
    for (Scene* s : {scene_.get(), kept_.get()})
        if (s) s->startPending();
    if (scene_) scene_->updateAll();
    if (kept_) kept_->updateAll();
    scheduler_.runDue(clock_.time());
    games_.pump(clock_.time());
    screenOpened();
    if (requested_) {
        std::string name = *requested_;
        requested_.reset();
        loadScene(name);
    }
}

}  // namespace orb
