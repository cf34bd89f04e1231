/*
 * Creates interface objects in a scene and packages the operations their buttons run. The label,
 * panel, field and button builders go through place, which fills one UiElement and moves it into a
 * new object; group creates an object without filling an element. call and callOn make actions
 * that button can store, the first tied to one behaviour, the second to names resolved at each
 * run.
 */
#include "shell/ui_build.h"

#include "engine/engine.h"

namespace orb::ui {

Object& inStack(Object& element, Stack stack) {
    // An object without an element is returned unchanged.
    if (element.ui) element.ui->stack = static_cast<int>(stack);
    return element;
}

Action call(Behaviour& target, std::string operation) {
    // The action keeps a bare pointer, so the behaviour must outlive whatever holds the action.
    Behaviour* b = &target;
    return [b, op = std::move(operation)] { b->call(op); };
}

Action callOn(Engine& engine, std::string object, std::string operation) {
    Engine* e = &engine;
    return [e, name = std::move(object), op = std::move(operation)] {
        // When call returns false the next behaviour is tried; a missing object and an object
        // where none answers both end at the warning.
        if (Object* o = e->find(name))
            for (Behaviour* b : o->behaviours())
                if (b->call(op)) return;
        e->log().warn("no operation \"" + op + "\" on an object \"" + name + "\"");
    };
}

namespace {

// The object `name` showing the element.
Object& place(Scene& scene, const std::string& name, Object* parent, UiElement::Kind kind, const std::string& text,
              glm::vec4 rect, Color color, Color background, float scale) {
    Object& o = scene.create(name, parent);
    UiElement e;
    e.kind = kind;
    e.text = text;
    e.color = color;
    e.background = background;
    e.rect = rect;
    e.textScale = scale;
    o.ui = std::move(e);
    return o;
}

constexpr Color kNoFill{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

Object& label(Scene& scene, const std::string& name, const std::string& text, glm::vec4 rect, Color color,
              float scale, Object* parent) {
    return place(scene, name, parent, UiElement::Kind::Label, text, rect, color, kNoFill, scale);
}

Object& panel(Scene& scene, const std::string& name, glm::vec4 rect, Color background, Object* parent) {
    return place(scene, name, parent, UiElement::Kind::Panel, "", rect, Color{}, background, 1.0f);
}

Object& field(Scene& scene, const std::string& name, const std::string& text, glm::vec4 rect, float scale,
              Object* parent) {
    return place(scene, name, parent, UiElement::Kind::Field, text, rect, kText, kFieldFill, scale);
}

Object& group(Scene& scene, const std::string& name, Object* parent) { return scene.create(name, parent); }

Object& button(Scene& scene, const std::string& name, const std::string& text, glm::vec4 rect, Action click,
               Action press, Action release, Object* parent) {
    Object& o = place(scene, name, parent, UiElement::Kind::Button, text, rect, kText, kButtonFill, 1.4f);
    // place has just set ui, so it can be dereferenced here without a check.
    o.ui->onClick = std::move(click);
    o.ui->onPress = std::move(press);
    o.ui->onRelease = std::move(release);
    return o;
}

}  // namespace orb::ui
