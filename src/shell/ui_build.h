#pragma once

#include <functional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/color.h"
#include "engine/scene.h"

namespace orb {

class Behaviour;
class Engine;
class Object;
class Scene;

// Builders of the user-interface objects the scenes are made of. Rects are
// screen fractions: x, y, width, height, origin top-left.
namespace ui {

using Action = std::function<void()>;

inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kButtonFill{0.15f, 0.17f, 0.22f, 0.85f};
inline constexpr Color kPanelFill{0.03f, 0.04f, 0.07f, 0.92f};
inline constexpr Color kFieldFill{0.18f, 0.2f, 0.26f, 1.0f};

// The scene's own elements, and the stack of panels over them. A game's end
// (its banner and the panel under it), the panels the player opens (the
// help, the menu panel, its exit question) and the leaderboard screen stand
// in one stack, each over those opened before it, the last on top: Escape
// closes them, all but the end, in the reverse order.
enum class Stack { Scene, Panel = kScreenStack };
// Puts the element, and everything under it, in that stack.
Object& inStack(Object& element, Stack stack);

// Runs the operation of that name on the behaviour.
Action call(Behaviour& target, std::string operation);
// Runs the operation on the first behaviour of the named object that has it,
// looked up when the action runs (the loaded scene first, then the kept
// objects). A name that finds nothing is logged and the action does nothing.
Action callOn(Engine& engine, std::string object, std::string operation);

Object& label(Scene& scene, const std::string& name, const std::string& text, glm::vec4 rect, Color color = kText,
              float scale = 1.0f, Object* parent = nullptr);
Object& panel(Scene& scene, const std::string& name, glm::vec4 rect, Color background = kPanelFill,
              Object* parent = nullptr);
// An object that only groups others: it shows nothing and takes no pointer.
Object& group(Scene& scene, const std::string& name, Object* parent = nullptr);
// A line of text the player may edit, starting with `text`.
Object& field(Scene& scene, const std::string& name, const std::string& text, glm::vec4 rect, float scale = 1.0f,
              Object* parent = nullptr);
// A button tapped (`click`), or held down (`press` on the way down, `release`
// on the way up).
Object& button(Scene& scene, const std::string& name, const std::string& text, glm::vec4 rect, Action click,
               Action press = {}, Action release = {}, Object* parent = nullptr);

}  // namespace ui
}  // namespace orb
