#include "shell/ui_build.h"

#include "engine/engine.h"

namespace orb::ui {

Action call(Behaviour& target, std::string operation) {
    Behaviour* b = &target;
    return [b, op = std::move(operation)] { b->call(op); };
}

Action callOn(Engine& engine, std::string object, std::string operation) {
    Engine* e = &engine;
    return [e, name = std::move(object), op = std::move(operation)] {
        if (Object* o = e->find(name))
            for (Behaviour* b : o->behaviours())
                if (b->call(op)) return;
        e->log().warn("no operation \"" + op + "\" on an object \"" + name + "\"");
    };
}

Object& label(Scene& scene, const std::string& name, const std::string& text, glm::vec4 rect, Color color,
              float scale, Object* parent) {
    Object& o = scene.create(name, parent);
    UiElement e;
    e.kind = UiElement::Kind::Label;
    e.text = text;
    e.color = color;
    e.rect = rect;
    e.textScale = scale;
    o.ui = e;
    return o;
}

Object& panel(Scene& scene, const std::string& name, glm::vec4 rect, Color background, Object* parent) {
    Object& o = scene.create(name, parent);
    UiElement e;
    e.kind = UiElement::Kind::Panel;
    e.rect = rect;
    e.background = background;
    o.ui = e;
    return o;
}

Object& group(Scene& scene, const std::string& name, Object* parent) { return scene.create(name, parent); }

Object& button(Scene& scene, const std::string& name, const std::string& text, glm::vec4 rect, Action click,
               Action press, Action release, Object* parent) {
    Object& o = scene.create(name, parent);
    UiElement e;
    e.kind = UiElement::Kind::Button;
    e.text = text;
    e.rect = rect;
    e.color = kText;
    e.background = kButtonFill;
    e.textScale = 1.4f;
    e.onClick = std::move(click);
    e.onPress = std::move(press);
    e.onRelease = std::move(release);
    o.ui = e;
    return o;
}

}  // namespace orb::ui
