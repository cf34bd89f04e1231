#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/behaviour.h"
#include "engine/color.h"

namespace orb {

class Clock;
class Engine;
class Scheduler;
class SoundSource;

// The shader names the game sets on materials.
inline constexpr const char* kShaderDiffuse = "Diffuse";
inline constexpr const char* kShaderGlow = "Default_Particle";

// A material of one object: shader by name and main colour.
struct Material {
    std::string shader = kShaderDiffuse;
    Color color;
};

struct Renderer {
    std::string mesh;                    // name in the mesh library; empty draws nothing
    std::optional<Material> material = Material{};
    // The mesh is a closed convex solid round the object's origin (the ball's
    // core): the window does not draw what it hides.
    bool occludes = false;
    // A figure standing on the ground (a game piece): the window draws it with
    // a line of shade or light round its outline, so that it stands out from
    // ground of its own colour.
    bool figure = false;
};

struct Collider {
    enum class Shape { Sphere, Mesh };
    Shape shape = Shape::Sphere;
    glm::vec3 center{0.0f};  // local space
    float radius = 0.5f;     // sphere
    std::string mesh;        // mesh shape
};

struct Camera {
    // The field of view across the window's narrower side, in degrees: the
    // height of a wide window, the width of a tall one, so that what fits
    // one fits the other.
    float fovY = 45.0f;
    float nearZ = 0.02f;
    float farZ = 100.0f;
    // Where the view lands in the window: its picture scaled by lensZoom
    // about the window's middle, then moved by lensShift (in window halves:
    // 1 is half the window's width or height, y upward). The view itself,
    // and what a ray through a pixel hits, follow the picture.
    float lensZoom = 1.0f;
    glm::vec2 lensShift{0.0f};
};

// A user-interface element, laid out in screen fractions (0..1, origin top-left).
// Its text is drawn inside its rect: text too large for it is drawn smaller.
struct UiElement {
    // A field is a line of text the player may edit (up to kFieldLength bytes).
    // A model shows a mesh of the mesh library, lit, filling its rect.
    enum class Kind { Label, Button, Panel, Field, Model };
    static constexpr size_t kFieldLength = 63;
    Kind kind = Kind::Label;
    std::string text;
    Color color;                                  // text colour; a model's colour
    Color background{0.0f, 0.0f, 0.0f, 0.0f};    // panel, button and label fill
    glm::vec4 rect{0.0f, 0.0f, 0.2f, 0.05f};      // x, y, w, h
    float textScale = 1.0f;
    // The stack of panels it opens, drawn over the scenes' own elements (0)
    // and over every lower stack, whatever scene holds them. Within a stack
    // the panels stand in the order they were opened, the last on top (the
    // leaderboard screen among those of kScreenStack), and the elements of
    // one panel scene by scene in creation order. An element in no stack of
    // its own stands in its nearest parent's.
    int stack = 0;
    // When it was last shown, for an element with a stack of its own: a
    // number from nextOpening(); 0 while it has not been.
    uint64_t opened = 0;
    // Models: the mesh (it stands on its origin, +z up) and how it is turned
    // toward the viewer, in degrees: x tips its top toward the viewer, y turns
    // it about its upright axis.
    std::string mesh;
    glm::vec2 modelTurn{0.0f};
    std::function<void()> onClick;                // button tapped
    std::function<void()> onPress;                // held buttons: pressed
    std::function<void()> onRelease;              //               released
};

// The stack the games service's leaderboard screen stands in, opened when
// it is shown: among the panels the player opens and a game's end.
inline constexpr int kScreenStack = 1;

// A number greater than any it has given before in this run: the moment a
// panel opens, for the order in which panels stand.
uint64_t nextOpening();

// A named scene object with a transform and optional parts.
class Object {
public:
    Object(std::string name, Object* parent);

    const std::string& name() const { return name_; }
    Object* parent() const { return parent_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Shown again, an element with a stack of its own is opened anew: it
    // stands over the panels of its stack opened before.
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }

    glm::vec3 localPosition{0.0f};
    glm::vec3 localEuler{0.0f};  // degrees, applied as Ry(y) * Rx(x) * Rz(z)
    glm::vec3 localScale{1.0f};
    // Objects turned step by step about their own axes keep a quaternion,
    // which then takes the place of the Euler angles.
    std::optional<glm::quat> localRotation;
    // Turns the object about its own axes by these angles (degrees), x then y then z.
    void rotateSelf(const glm::vec3& degrees);

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 worldPosition() const;
    void setWorldPosition(const glm::vec3& p);

    std::optional<Renderer> renderer;
    std::optional<Collider> collider;
    std::optional<Camera> camera;
    std::optional<UiElement> ui;
    std::unique_ptr<SoundSource> sound;

    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

private:
    friend class Scene;
    std::string name_;
    Object* parent_;
    std::vector<Object*> children_;
    std::vector<Behaviour*> behaviours_;
    bool active_ = true;
    bool destroyed_ = false;
};

// Rotation matrix of Euler angles in degrees: Ry(y) * Rx(x) * Rz(z).
glm::mat4 eulerMatrix(const glm::vec3& euler);

// One loaded scene: its objects, found by exact name in constant time.
class Scene {
public:
    // The engine that loads it, and the scheduler and clock its behaviours'
    // delayed calls go through.
    Scene(Engine& engine, Scheduler& scheduler, const Clock& clock, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    // A number no other scene of the run has had, renewed whenever an object is
    // created or destroyed: what `find` answers, and the objects it found, stay
    // good while it stays the same.
    uint64_t serial() const { return serial_; }

    Object& create(std::string name, Object* parent = nullptr);
    // The object of that exact name, or null.
    Object* find(std::string_view name) const;
    // Destroys the object and its children at once; their behaviours get onDestroy.
    void destroy(Object& object);

    template <class T, class... Args>
    T& addBehaviour(Object& object, Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *b;
        attach(object, std::move(b));
        return ref;
    }

    // Objects in creation order (destroyed ones removed).
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    const std::vector<Behaviour*>& behaviours() const { return behaviourList_; }

    // The first active camera in creation order, or null.
    Object* activeCamera() const;

    // Lifecycle, driven by the engine.
    void awakeAll();
    void startPending();
    void updateAll();
    void destroyAll();

private:
    void attach(Object& object, std::unique_ptr<Behaviour> b);
    Engine& engine_;
    Scheduler& scheduler_;
    const Clock& clock_;
    std::string name_;
    uint64_t serial_;
    std::vector<std::unique_ptr<Object>> objects_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Object*, NameHash, std::equal_to<>> byName_;
    std::vector<std::unique_ptr<Behaviour>> owned_;
    std::vector<Behaviour*> behaviourList_;
    std::vector<Behaviour*> awakePending_;
    std::vector<Behaviour*> startPending_;
};

}  // namespace orb
