#include "app/driver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>


#include "board/census.h"
#include "board/fields.h"
#include "board/setup.h"
#include "engine/engine.h"
#include "play/move_check.h"
#include "shell/mode_controller.h"

namespace orb {

namespace {

std::vector<std::string> split(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<long> toInt(const std::string& s) {
    try {
        size_t used = 0;
        long v = std::stol(s, &used);
        if (used == s.size()) return v;
    } catch (...) {
    }
    return std::nullopt;
}

std::optional<double> toNumber(const std::string& s) {
    try {
        size_t used = 0;
        double v = std::stod(s, &used);
        if (used == s.size() && std::isfinite(v)) return v;
    } catch (...) {
    }
    return std::nullopt;
}

std::string colorText(const Color& c) {
    return formatNumber(c.r) + " " + formatNumber(c.g) + " " + formatNumber(c.b) + " " + formatNumber(c.a);
}

std::string vecText(const glm::vec3& v) {
    return formatNumber(v.x) + " " + formatNumber(v.y) + " " + formatNumber(v.z);
}

const std::vector<std::string> kNotYet = {"host", "join"};

}  // namespace

Driver::Driver(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

int Driver::run(std::istream& in) {
    bool failed = false;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (!execute(line, lineNo)) failed = true;
        if (engine_.app().quitRequested()) break;
    }
    out_.flush();
    return failed ? 2 : 0;
}

bool Driver::execute(const std::string& raw, int lineNo) {
    std::string line = raw.substr(0, raw.find('#'));
    Args words = split(line);
    if (words.empty()) return true;
    std::string cmd = words.front();
    Args args(words.begin() + 1, words.end());
    // The rest of the line after the command, for names with spaces.
    size_t at = line.find(cmd) + cmd.size();
    std::string rest = line.substr(at);
    rest.erase(0, rest.find_first_not_of(" \t"));
    rest.erase(rest.find_last_not_of(" \t\r") + 1);
    auto error = dispatch(cmd, args, rest);
    if (error) {
        out_ << "error: line " << lineNo << ": " << *error << "\n";
        return false;
    }
    return true;
}

ModeController* Driver::controller() {
    Scene* s = engine_.scene();
    if (!s) return nullptr;
    for (Behaviour* b : s->behaviours())
        if (auto* mc = dynamic_cast<ModeController*>(b)) return mc;
    return nullptr;
}

void Driver::frames(long n) {
    for (long i = 0; i < n; ++i) engine_.frame(kFrameSeconds);
}

std::optional<std::string> Driver::dispatch(const std::string& cmd, const Args& args, const std::string& rest) {
    auto want = [&](size_t n) -> std::optional<std::string> {
        if (args.size() != n) return cmd + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
        return std::nullopt;
    };
    if (std::find(kNotYet.begin(), kNotYet.end(), cmd) != kNotYet.end()) return std::string("not available yet");

    if (cmd == "start") {
        if (auto e = want(1)) return e;
        const Profile* p = findProfile(args[0]);
        if (!p) return "unknown controller " + args[0];
        engine_.loadScene(std::string(p->sceneName));
        return std::nullopt;
    }
    if (cmd == "scene") {
        if (rest.empty()) return std::string("scene takes a scene name");
        if (!engine_.hasScene(rest)) return "no scene " + rest;
        engine_.loadScene(rest);
        return std::nullopt;
    }
    if (cmd == "wait") {
        if (auto e = want(1)) return e;
        auto s = toNumber(args[0]);
        if (!s || *s < 0) return "not a time: " + args[0];
        frames(std::lround(*s / kFrameSeconds));
        return std::nullopt;
    }
    if (cmd == "frames") {
        if (auto e = want(1)) return e;
        auto n = toInt(args[0]);
        if (!n || *n < 0) return "not a frame count: " + args[0];
        frames(*n);
        return std::nullopt;
    }
    if (cmd == "tap") {
        if (auto e = want(1)) return e;
        return tap(args[0]);
    }
    if (cmd == "tapxy") {
        if (auto e = want(2)) return e;
        auto x = toNumber(args[0]), y = toNumber(args[1]);
        if (!x || !y) return std::string("tapxy takes two numbers");
        engine_.input().setPointerPosition({static_cast<float>(*x), static_cast<float>(*y)});
        engine_.input().setPointerButton(0, true);
        frames(1);
        engine_.input().setPointerButton(0, false);
        frames(1);
        return std::nullopt;
    }
    if (cmd == "press") {
        if (rest.empty()) return std::string("press takes a button name");
        return press(rest);
    }
    if (cmd == "pad" || cmd == "key") {
        if (auto e = want(1)) return e;
        if (cmd == "pad")
            engine_.input().setPadButton(args[0], true);
        else
            engine_.input().setKey(args[0], true);
        frames(1);
        if (cmd == "pad")
            engine_.input().setPadButton(args[0], false);
        else
            engine_.input().setKey(args[0], false);
        frames(1);
        return std::nullopt;
    }
    if (cmd == "object") {
        if (auto e = want(1)) return e;
        return object(args[0]);
    }
    if (cmd == "label") {
        if (auto e = want(1)) return e;
        return label(args[0]);
    }
    if (cmd == "sounds") {
        for (const auto& p : engine_.audio().drain()) out_ << p.clip << " " << formatNumber(p.volume) << "\n";
        return std::nullopt;
    }
    if (cmd == "log") {
        for (const auto& l : engine_.log().drain()) out_ << l.text << "\n";
        return std::nullopt;
    }
    if (cmd == "pending") {
        auto list = engine_.scheduler().pending();
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
        for (const auto& p : list)
            out_ << p.name << " " << formatNumber(std::max(0.0, p.due - engine_.clock().time())) << "\n";
        return std::nullopt;
    }

    // The rest need a running game.
    ModeController* mc = controller();
    if (!mc) return std::string("no game is running");
    Controller& c = mc->state();
    if (cmd == "state") {
        for (const PieceId& id : c.registry.declared()) {
            const Entry& e = *c.registry.at(id);
            out_ << pieceKey(c.profile, id) << " " << e.alive() << " " << e.row() << " " << e.col() << "\n";
        }
        return std::nullopt;
    }
    if (cmd == "census") {
        for (size_t i = 0; i < c.censusX.size(); ++i)
            if (c.censusX[i] != 0 || c.censusY[i] != 0)
                out_ << i << " " << c.censusX[i] << " " << c.censusY[i] << "\n";
        return std::nullopt;
    }
    if (cmd == "get") {
        if (auto e = want(1)) return e;
        auto v = getField(c, args[0]);
        if (!v) return "unknown field " + args[0];
        out_ << args[0] << " " << *v << "\n";
        return std::nullopt;
    }
    if (cmd == "set") {
        if (args.size() < 2) return std::string("set takes a field and a value");
        std::string value = rest.substr(rest.find(args[0]) + args[0].size());
        value.erase(0, value.find_first_not_of(" \t"));
        return setField(c, args[0], value);
    }
    if (cmd == "check") {
        if (auto e = want(2)) return e;
        return check(args[0], args[1]);
    }
    if (cmd == "lit") {
        if (auto e = want(0)) return e;
        out_ << "lit\n";
        for (int r = 1; r <= 12; ++r)
            for (int col = 1; col <= 24; ++col) {
                const std::string name = cellName(r, col);
                const Object* o = c.findObject(name);
                if (o && o->renderer && o->renderer->material && o->renderer->material->shader == kShaderGlow)
                    out_ << name << "\n";
            }
        return std::nullopt;
    }
    if (cmd == "place") return placeFixture(args);
    if (cmd == "take") {
        if (auto e = want(1)) return e;
        return takeFixture(args[0]);
    }
    if (cmd == "clear") {
        if (auto e = want(0)) return e;
        return clearFixture();
    }
    return "unknown command " + cmd;
}

std::optional<std::string> Driver::tap(const std::string& name) {
    Scene* s = engine_.scene();
    Object* o = s ? s->find(name) : nullptr;
    if (!o) return "no object " + name;
    engine_.input().setRayOverride(rayFacing(*o, engine_.meshes()));
    engine_.input().setPointerButton(0, true);
    frames(1);
    engine_.input().setPointerButton(0, false);
    frames(1);
    engine_.input().setRayOverride(std::nullopt);
    return std::nullopt;
}

std::optional<std::string> Driver::press(const std::string& name) {
    Scene* s = engine_.scene();
    Object* o = s ? s->find(name) : nullptr;
    if (!o) return "no object " + name;
    if (!o->ui || o->ui->kind != UiElement::Kind::Button) return name + " is not a button";
    auto ui = *o->ui;  // the action may destroy the scene
    if (ui.onPress) ui.onPress();
    if (ui.onClick) ui.onClick();
    if (ui.onRelease) ui.onRelease();
    return std::nullopt;
}

namespace {

std::optional<PieceId> pieceFromKey(const Controller& c, const std::string& key) {
    for (const PieceId& id : c.registry.declared())
        if (pieceKey(c.profile, id) == key) return id;
    return std::nullopt;
}

void unpark(Controller& c, const PieceId& id) {
    if (Object* pivot = c.findObject(pivotName(c.profile, id))) pivot->localPosition = glm::vec3(0.0f);
}

// Entries without a model (genie 0 of Infinity) have nothing to park.
void parkIfModel(Controller& c, const PieceId& id) {
    if (c.findObject(pivotName(c.profile, id))) parkPivot(c, id);
}

}  // namespace

std::optional<std::string> Driver::placeFixture(const Args& args) {
    if (args.size() != 3) return std::string("place takes a piece key, a row and a column");
    Controller& c = controller()->state();
    auto id = pieceFromKey(c, args[0]);
    if (!id) return "no piece " + args[0];
    auto r = toInt(args[1]), col = toInt(args[2]);
    if (!r || !col || *r < 1 || *r > 12 || *col < 1 || *col > 24) return std::string("no cell row ") + args[1] + " col " + args[2];
    c.registry.at(*id)->set(1, static_cast<int>(*r), static_cast<int>(*col));
    unpark(c, *id);
    placePivot(c, *id, static_cast<int>(*r), static_cast<int>(*col));
    recordGrid(c);
    return std::nullopt;
}

std::optional<std::string> Driver::takeFixture(const std::string& key) {
    Controller& c = controller()->state();
    auto id = pieceFromKey(c, key);
    if (!id) return "no piece " + key;
    c.registry.at(*id)->set(0, 0, 0);
    parkIfModel(c, *id);
    recordGrid(c);
    return std::nullopt;
}

std::optional<std::string> Driver::clearFixture() {
    Controller& c = controller()->state();
    for (const PieceId& id : c.registry.declared()) {
        c.registry.at(id)->set(0, 0, 0);
        parkIfModel(c, id);
    }
    recordGrid(c);
    return std::nullopt;
}

namespace {

// The fields a move check writes, kept to be put back.
struct MoveUnderTest {
    std::string selected, selected2, spot, spot2, spays, chosenPiece;
    int spot3, aliveState, currentPositionX, currentPositionY, tryPositionX, tryPositionY;
    Entry* relayChosenPiece;
    bool isValid;
    int toohigh, gothigh;

    explicit MoveUnderTest(const Controller& c)
        : selected(c.selected), selected2(c.selected2), spot(c.spot), spot2(c.spot2), spays(c.spays),
          chosenPiece(c.chosenPiece), spot3(c.spot3), aliveState(c.aliveState),
          currentPositionX(c.currentPositionX), currentPositionY(c.currentPositionY),
          tryPositionX(c.tryPositionX), tryPositionY(c.tryPositionY), relayChosenPiece(c.relayChosenPiece),
          isValid(c.isValid), toohigh(c.toohigh), gothigh(c.gothigh) {}

    void restore(Controller& c) const {
        c.selected = selected;
        c.selected2 = selected2;
        c.spot = spot;
        c.spot2 = spot2;
        c.spays = spays;
        c.chosenPiece = chosenPiece;
        c.spot3 = spot3;
        c.aliveState = aliveState;
        c.currentPositionX = currentPositionX;
        c.currentPositionY = currentPositionY;
        c.tryPositionX = tryPositionX;
        c.tryPositionY = tryPositionY;
        c.relayChosenPiece = relayChosenPiece;
        c.isValid = isValid;
        c.toohigh = toohigh;
        c.gothigh = gothigh;
    }
};

}  // namespace

std::optional<std::string> Driver::check(const std::string& piece, const std::string& cell) {
    Controller& c = controller()->state();
    for (const std::string& name : {piece, cell})
        if (!c.findObject(name)) return "no object " + name;
    const MoveUnderTest saved(c);
    // As a click on the cell with the piece selected would ask it.
    c.isValid = false;
    c.selected = piece;
    c.selected2 = cell;
    sortBoneMove(c);
    examineMove(c);
    const bool valid = c.isValid;
    saved.restore(c);
    out_ << "check " << piece << " " << cell << (valid ? " valid" : " invalid") << "\n";
    return std::nullopt;
}

std::optional<std::string> Driver::object(const std::string& name) {
    Scene* s = engine_.scene();
    Object* o = s ? s->find(name) : nullptr;
    if (!o) return "no object " + name;
    out_ << name << " " << (o->activeSelf() ? "active" : "inactive") << " ";
    if (o->renderer && o->renderer->material)
        out_ << o->renderer->material->shader << " " << colorText(o->renderer->material->color);
    else
        out_ << "none 0 0 0 0";
    out_ << " euler " << vecText(o->localEuler) << " pos " << vecText(o->worldPosition()) << "\n";
    return std::nullopt;
}

std::optional<std::string> Driver::label(const std::string& name) {
    Scene* s = engine_.scene();
    Object* o = s ? s->find(name) : nullptr;
    if (!o) return "no object " + name;
    if (!o->ui) return name + " is not a label";
    out_ << name << " " << (o->activeSelf() ? "active" : "inactive") << " \"" << o->ui->text << "\" "
         << colorText(o->ui->color) << "\n";
    return std::nullopt;
}

}  // namespace orb
