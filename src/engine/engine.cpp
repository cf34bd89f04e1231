#include "engine/engine.h"

namespace orb {

Engine::Engine(EngineOptions options)
    : options_(options), random_(options.seed), scheduler_(log_), app_(log_), games_(log_, options.scoreFile) {
    log_.setEcho(options.echoLog);
    app_.setLaunchEnabled(!options.headless);
}

Engine::~Engine() { scene_.reset(); }

void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Engine::loadScene(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log_.warn("no scene named \"" + name + "\"");
        return false;
    }
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, name);
    it->second(*scene_);
    scene_->startPending();
    return true;
}

std::optional<Ray> Engine::pointerRay() {
    if (input_.rayOverride()) return input_.rayOverride();
    if (!scene_) return std::nullopt;
    Object* cam = scene_->activeCamera();
    if (!cam) return std::nullopt;
    return screenRay(*cam, input_.pointerPosition(), screen_);
}

std::optional<Hit> Engine::raycast(const Ray& ray) {
    if (!scene_) return std::nullopt;
    return orb::raycast(*scene_, meshes_, ray);
}

void Engine::frame(double dt) {
    clock_.advance(dt);
    input_.beginFrame();
    net_.pump(clock_.time());
    if (scene_) {
        scene_->startPending();
        scene_->updateAll();
    }
    scheduler_.runDue(clock_.time());
    games_.pump(clock_.time());
    if (requested_) {
        std::string name = *requested_;
        requested_.reset();
        loadScene(name);
    }
}

}  // namespace orb
