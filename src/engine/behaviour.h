#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scheduler.h"

namespace orb {

class Clock;
class Engine;
class Object;

// A script attached to a scene object. The engine wakes it, starts it once,
// updates it every frame and can call its operations by name (delayed calls,
// button actions).
class Behaviour : public CallTarget {
public:
    virtual ~Behaviour() = default;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDestroy() {}
    // Kept behaviours (they outlive scene loads): a new scene has been loaded
    // and started.
    virtual void sceneLoaded() {}

    // Runs the operation of that name; false when this behaviour has none.
    bool call(std::string_view method) override;

    Object& object() const { return *object_; }
    Engine& engine() const { return *engine_; }

    // Schedules the named operation once, `seconds` from now.
    void invoke(std::string_view method, double seconds);
    // Cancels every pending call of that name on this behaviour.
    void cancelInvoke(std::string_view method);

protected:
    void bind(std::string name, std::function<void()> fn) { methods_[std::move(name)] = std::move(fn); }

private:
    friend class Scene;
    Object* object_ = nullptr;
    Engine* engine_ = nullptr;
    // What its delayed calls go through, set with the engine by its scene.
    Scheduler* scheduler_ = nullptr;
    const Clock* clock_ = nullptr;
    std::unordered_map<std::string, std::function<void()>> methods_;
};

}  // namespace orb
