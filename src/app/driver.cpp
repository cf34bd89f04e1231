/*
 * Runs a text script against the engine. run reads it line by line and hands each line to execute,
 * which drops the comment, splits the words, finds the command in the table, checks its argument
 * count and whether it needs a running game, and calls its handler. A handler returns nothing on
 * success or an error text, which execute prints with the line number; answers go to the same
 * output stream. Commands that press, type or wait do so by running frames through step, so that
 * the game reacts as it would to a player. Board commands change the position and the piece models
 * together, so that rules and picture agree.
 */
#include "app/driver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <thread>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "app/white_computer.h"
#include "board/cell_names.h"
#include "board/census.h"
#include "board/piece_lookup.h"
#include "engine/engine.h"
#include "engine/gl/ui.h"
#include "engine/numbers.h"
#include "online/lobby.h"
#include "play/fields.h"
#include "play/move_check.h"
#include "shell/mode_controller.h"
#include "shell/models.h"
#include "view/looks.h"

namespace orb {

namespace {

// Splits at any white space, so tabs and the carriage return of a CRLF line never end up in a
// word. A blank line gives an empty list, which execute takes as nothing to do.
std::vector<std::string> split(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Why the object found by `name` is not a shown element of `kind` (`what`
// names the kind, "a button"), or nothing when it is one.
std::optional<std::string> notShownElement(const Object* o, const std::string& name, UiElement::Kind kind,
                                           const char* what) {
    // The tests go from the weakest to the strongest, each relying on the one before: a null
    // object must be ruled out before its ui is read, and the ui before its kind.
    if (!o) return "no object " + name;
    if (!o->ui || o->ui->kind != kind) return name + " is not " + what;
    if (!o->activeInHierarchy()) return name + " is not shown";
    return std::nullopt;
}

// The text of the line after its first word, blanks before it dropped.
std::string afterFirstWord(const Driver::Call& call) {
    // The first word is searched for in the line rather than taken from the arguments joined
    // again, so that the blanks inside the remaining text stay as they were typed. With nothing
    // after the word the result is empty.
    std::string text = call.rest.substr(call.rest.find(call.args[0]) + call.args[0].size());
    text.erase(0, text.find_first_not_of(" \t"));
    return text;
}

std::string colorText(const Color& c) {
    return formatNumber(c.r) + " " + formatNumber(c.g) + " " + formatNumber(c.b) + " " + formatNumber(c.a);
}

std::string vecText(const glm::vec3& v) {
    return formatNumber(v.x) + " " + formatNumber(v.y) + " " + formatNumber(v.z);
}

// The Euler angles as they were set; for an object turned step by step, the
// angles of its rotation in the same order (Ry * Rx * Rz), in degrees.
glm::vec3 eulerOf(const Object& o) {
    // An object without a stepwise rotation gives back the very angles it was set to. Angles taken
    // from a matrix may be another triple for the same rotation, so they serve only where no
    // others exist.
    if (!o.localRotation) return o.localEuler;
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(*o.localRotation), y, x, z);
    // The extraction yields radians in the order y, x, z; they are put back into x, y, z so that
    // both branches print alike.
    return glm::degrees(glm::vec3(x, y, z));
}

// A time in seconds, from 0 to a game-day; the error when the text is none.
std::optional<double> seconds(const std::string& text, std::optional<std::string>& error) {
    std::string why;
    // The error is written only when the parse fails, so a caller tests the returned time and not
    // the error.
    auto s = parseDecimal(text, 0.0, Driver::kMaxWaitSeconds, &why);
    if (!s) error = numberError("not a time", text, why);
    return s;
}

// Screen points a tap may name: far beyond any window, but finite.
constexpr double kMaxPixel = 1e6;
// Arguments of a called operation: rows, columns and piece numbers, with
// room for values off the board, small enough for any offset arithmetic.
constexpr long long kMaxOperand = 10000;

}  // namespace

const std::vector<Driver::Command>& Driver::commands() {
    // Each row holds the word, the least and the most arguments (-1 for no upper limit), the text
    // for a wrong count (empty to have execute build one), whether a game must be running, and the
    // handler. A handler that reads call.c needs true in the fifth place: without it execute
    // passes null.
    static const std::vector<Command> table = {
        {"start", 1, 1, "", false, &Driver::start},
        {"scene", 1, -1, "scene takes a scene name", false, &Driver::scene},
        {"wait", 1, 1, "", false, &Driver::wait},
        {"frames", 1, 1, "", false, &Driver::frameCount},
        {"tap", 1, 1, "", false, &Driver::tap},
        {"tapxy", 2, 2, "tapxy takes two numbers", false, &Driver::tapxy},
        {"press", 1, -1, "press takes a button name", false, &Driver::press},
        {"hold", 2, -1, "hold takes a button name and a time", false, &Driver::hold},
        {"shot", 1, -1, "shot takes a file name", false, &Driver::shot},
        {"layout", 0, 0, "", false, &Driver::layout},
        {"pad", 1, 1, "", false, &Driver::pad},
        {"key", 1, 1, "", false, &Driver::key},
        {"axis", 2, 2, "axis takes an axis name and a value", false, &Driver::axis},
        {"gamepad", 1, 1, "gamepad takes on or off", false, &Driver::gamepad},
        {"type", 1, -1, "type takes a field name and its text", false, &Driver::type},
        {"object", 1, 1, "", false, &Driver::object},
        {"label", 1, 1, "", false, &Driver::label},
        {"sounds", 0, 0, "", false, &Driver::sounds},
        {"log", 0, 0, "", false, &Driver::log},
        {"pending", 0, 0, "", false, &Driver::pending},
        {"host", 1, 1, "", false, &Driver::host},
        {"join", 2, 2, "", false, &Driver::join},
        {"fields", 0, 0, "", false, &Driver::fields},
        {"until", 2, 3, "until takes a field, a value and a time", false, &Driver::until},
        {"state", 0, 0, "", true, &Driver::state},
        {"census", 0, 0, "", true, &Driver::census},
        {"get", 1, 1, "", true, &Driver::get},
        {"set", 2, -1, "set takes a field and a value", true, &Driver::set},
        {"check", 2, 2, "", true, &Driver::check},
        {"lit", 0, 0, "", true, &Driver::lit},
        {"place", 3, 3, "place takes a piece key, a row and a column", true, &Driver::place},
        {"take", 1, 1, "", true, &Driver::take},
        {"clear", 0, 0, "", true, &Driver::clear},
        {"random", 1, -1, "random takes queue V..., min, max or seed N", false, &Driver::random},
        {"call", 1, -1, "call takes an operation and its arguments", true, &Driver::callOperation},
        {"computer", 1, 1, "computer takes white", true, &Driver::computer},
    };
    return table;
}

Driver::Driver(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}
// Defined here, where WhiteComputer is a complete type, which the owning pointer white_ needs to
// destroy it.
Driver::~Driver() = default;

// A failing line does not end the script: the later lines still run, and the failure shows in the
// return value, 2 instead of 0. Blank and comment lines count too, so line numbers in errors match
// the script.
int Driver::run(std::istream& in) {
    bool failed = false;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (!execute(line, lineNo)) failed = true;
        // Another process may be reading along (two devices in step).
        out_.flush();
        // Tested after the line has run and its answers are flushed, so the output of the command
        // that made the game quit is still delivered.
        if (engine_.app().quitRequested()) break;
    }
    out_.flush();
    return failed ? 2 : 0;
}

bool Driver::execute(const std::string& raw, int lineNo) {
    // Everything from the first # on is dropped before the line is split, so neither a name nor a
    // typed text can contain that character.
    std::string line = raw.substr(0, raw.find('#'));
    Args words = split(line);
    if (words.empty()) return true;
    const std::string& word = words.front();
    Args args(words.begin() + 1, words.end());
    // The rest of the line after the command, for names with spaces.
    std::string rest = line.substr(line.find(word) + word.size());
    // Both ends are trimmed, the right one of a carriage return as well, because handlers such as
    // scene and press look up the whole rest as one name. A rest of blanks only becomes empty.
    rest.erase(0, rest.find_first_not_of(" \t"));
    rest.erase(rest.find_last_not_of(" \t\r") + 1);

    Result error;
    const auto& table = commands();
    auto it = std::find_if(table.begin(), table.end(), [&](const Command& c) { return c.name == word; });
    const int n = static_cast<int>(args.size());
    if (it == table.end()) {
        error = "unknown command " + word;
    } else if (n < it->minArgs || (it->maxArgs >= 0 && n > it->maxArgs)) {
        // Without a text of its own the message is built from the least count: "wait" alone gives
        // "wait takes 1 argument". Rows whose least and most counts differ therefore carry their
        // own text.
        error = !it->usage.empty() ? std::string(it->usage)
                                   : word + " takes " + std::to_string(it->minArgs) + " argument" +
                                         (it->minArgs == 1 ? "" : "s");
    } else {
        // The controller is looked up anew for each command, since an earlier line may have loaded
        // another scene. Handlers marked as needing a game can then use call.c without testing it.
        ModeController* mc = it->needsGame ? controller() : nullptr;
        if (it->needsGame && !mc)
            error = "no game is running";
        else
            error = (this->*(it->run))(Call{args, rest, mc ? &mc->state() : nullptr});
    }
    if (error) {
        out_ << "error: line " << lineNo << ": " << *error << "\n";
        return false;
    }
    return true;
}

// Gives the first mode controller among the scene's behaviours, or null when there is no scene or
// the scene holds none, as a menu would.
ModeController* Driver::controller() {
    Scene* s = engine_.scene();
    if (!s) return nullptr;
    for (Behaviour* b : s->behaviours())
        if (auto* mc = dynamic_cast<ModeController*>(b)) return mc;
    return nullptr;
}

Object* Driver::sceneObject(const std::string& name) { return engine_.find(name); }

// Runs one frame and returns the game time it advanced, which advance and until add up. Outside a
// live network session each frame is exactly kFrameSeconds and nothing sleeps, so a script runs as
// fast as it can and its timing repeats.
double Driver::step() {
    using Steady = std::chrono::steady_clock;
    double dt = kFrameSeconds;
    if (engine_.net().live()) {
        // At most one frame a 60th of a second, each advancing game time by
        // the real time since the last one (at most 0.1 s, as the window does).
        const auto frame =
            std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(kFrameSeconds));
        // The first live frame has no predecessor: it neither sleeps nor measures, and keeps the
        // fixed length.
        if (lastLive_) std::this_thread::sleep_until(*lastLive_ + frame);
        const auto now = Steady::now();
        // The real time is measured after the sleep, so a late frame makes up for its delay: 0.04
        // s since the last one advances the game by 0.04 s, while a gap of 0.25 s is cut to the
        // cap.
        if (lastLive_) dt = std::min(std::chrono::duration<double>(now - *lastLive_).count(), kMaxLiveFrameSeconds);
        lastLive_ = now;
    } else {
        // Forgotten as soon as the session is over, so that the next session starts with a fresh
        // first frame and does not measure the time spent between the two.
        lastLive_.reset();
    }
    // With a window attached its hook runs the frame in place of the direct engine call; calling
    // both would advance the game twice.
    if (window_.frame)
        window_.frame(dt);
    else
        engine_.frame(dt);
    return dt;
}

// The quit request is tested after each step, so a positive count runs at least one frame even
// when quitting was already asked for; zero runs none.
void Driver::frames(long long n) {
    for (long long i = 0; i < n; ++i) {
        step();
        if (engine_.app().quitRequested()) return;
    }
}

void Driver::advance(double seconds) {
    // The time becomes a whole number of fixed frames, rounded to the nearest: with frames of a
    // 60th, 0.5 s is 30 frames, 0.01 s is one and 0.005 s is none.
    if (!engine_.net().live()) {
        frames(std::llround(seconds / kFrameSeconds));
        return;
    }
    // Live frames vary in length, so their times are summed until the wait is reached. The small
    // tolerance keeps a sum that falls short by rounding alone from costing one frame more.
    for (double passed = 0.0; passed + 1e-9 < seconds && !engine_.app().quitRequested();) passed += step();
}

template <class Set>
void Driver::pressAndRelease(Set set) {
    set(true);
    // The down state needs a frame of its own: set and cleared between two frames, the press would
    // never be seen by the game. The frame after the release lets the game see that too.
    frames(1);
    set(false);
    frames(1);
}

Driver::Result Driver::start(const Call& call) {
    const Profile* p = findProfile(call.args[0]);
    if (!p) return "unknown controller " + call.args[0];
    // The profile only names the scene to load; the controller that later commands work on is
    // found in that scene by controller.
    engine_.loadScene(std::string(p->sceneName));
    return std::nullopt;
}

Driver::Result Driver::scene(const Call& call) {
    // The whole rest of the line is the name, because scene names such as Lobby Infinity contain a
    // blank.
    if (!engine_.hasScene(call.rest)) return "no scene " + call.rest;
    engine_.loadScene(call.rest);
    return std::nullopt;
}

Driver::Result Driver::wait(const Call& call) {
    Result error;
    auto s = seconds(call.args[0], error);
    if (!s) return error;
    advance(*s);
    return std::nullopt;
}

Driver::Result Driver::frameCount(const Call& call) {
    std::string why;
    // The count is of frames, not of time: in a live session the same number takes real time, as
    // step then paces them.
    auto n = parseWhole(call.args[0], 0, kMaxFrames, &why);
    if (!n) return numberError("not a frame count", call.args[0], why);
    frames(*n);
    return std::nullopt;
}

Driver::Result Driver::tap(const Call& call) {
    Object* o = sceneObject(call.args[0]);
    if (!o) return "no object " + call.args[0];
    // The ray replaces the pointer's own and must stay for both frames of the tap, since press and
    // release may each look at what is hit. It is removed afterwards, or every later tapxy would
    // still hit this object.
    engine_.input().setRayOverride(rayFacing(*o, engine_.meshes()));
    pressAndRelease([&](bool down) { engine_.input().setPointerButton(0, down); });
    engine_.input().setRayOverride(std::nullopt);
    return std::nullopt;
}

Driver::Result Driver::tapxy(const Call& call) {
    glm::vec2 point{0.0f};
    // Both numbers are read before the pointer moves, so a bad second one leaves it where it was.
    for (int i = 0; i < 2; ++i) {
        std::string why;
        auto v = parseDecimal(call.args[static_cast<size_t>(i)], -kMaxPixel, kMaxPixel, &why);
        if (!v) return numberError("not a screen point", call.args[static_cast<size_t>(i)], why);
        point[i] = static_cast<float>(*v);
    }
    engine_.input().setPointerPosition(point);
    pressAndRelease([&](bool down) { engine_.input().setPointerButton(0, down); });
    return std::nullopt;
}

Driver::Result Driver::press(const Call& call) { return holdButton(call.rest, 1); }

Driver::Result Driver::hold(const Call& call) {
    // The time is the last word; the name before it may hold spaces.
    const std::string& time = call.args.back();
    // The last occurrence of the time is the one to cut at, since the name may contain the same
    // digits: "Level 2 2" holds the button "Level 2" for 2 seconds.
    std::string name = call.rest.substr(0, call.rest.rfind(time));
    name.erase(name.find_last_not_of(" \t") + 1);
    Result error;
    auto s = seconds(time, error);
    if (!s) return error;
    // At least one frame passes even for a time of 0, so that the game sees the button held. With
    // frames of a 60th, 0.5 s holds it for 30.
    return holdButton(name, std::max(1LL, std::llround(*s / kFrameSeconds)));
}

// Calls the button's own actions directly, without pointer or ray, so whatever lies in front of it
// plays no part. The frames between press and click are the time held; the click comes before the
// release, and one more frame lets the game act on both.
Driver::Result Driver::holdButton(const std::string& name, long long n) {
    Object* o = sceneObject(name);
    if (auto why = notShownElement(o, name, UiElement::Kind::Button, "a button")) return why;
    auto ui = *o->ui;  // the actions may destroy the scene
    if (ui.onPress) ui.onPress();
    frames(n);
    if (ui.onClick) ui.onClick();
    if (ui.onRelease) ui.onRelease();
    frames(1);
    return std::nullopt;
}

Driver::Result Driver::shot(const Call& call) {
    if (!window_.shot) return std::string("shot needs the window: run the script without --headless");
    return window_.shot(call.rest);
}

Driver::Result Driver::layout(const Call&) {
    if (!window_.drawn) return std::string("layout needs the window: run the script without --headless");
    auto box = [](const glm::vec4& r) {
        return formatNumber(r.x) + " " + formatNumber(r.y) + " " + formatNumber(r.z) + " " + formatNumber(r.w);
    };
    for (const gl::DrawnElement& e : window_.drawn())
        out_ << "ui " << e.name << " " << e.kind << " " << e.layer << " " << box(e.rect) << " text "
             << formatNumber(e.textPixels) << " " << box(e.textBox) << " " << (e.textFits ? "fits" : "over") << " fill "
             << formatNumber(e.fill) << "\n";
    // The ball as the active camera shows it.
    Scene* s = engine_.scene();
    // The ball's line appears only when the scene has an active camera and a ball, and the ball
    // projects to a disc; a menu prints just its elements.
    const Object* camera = s ? s->activeCamera() : nullptr;
    const Object* ball = s ? s->find("ball") : nullptr;
    if (camera && ball)
        if (auto disc = sphereOnScreen(*camera, camera->worldMatrix(), ball->worldPosition(), ball::kRadius,
                                       glm::vec2(engine_.screenSize()))) {
            out_ << "ball " << formatNumber(disc->centre.x) << " " << formatNumber(disc->centre.y) << " "
                 << formatNumber(disc->radius) << "\n";
        }
    // The number of lines before it varies, so this one tells a reading process that the answer is
    // complete.
    out_ << "layout end\n";
    return std::nullopt;
}

Driver::Result Driver::pad(const Call& call) {
    const std::string& name = call.args[0];
    // Checked here so that a misspelt name fails at once instead of passing as a press that does
    // nothing.
    if (!knownPadButton(name)) return "unknown gamepad button " + name;
    pressAndRelease([&](bool down) { engine_.input().setPadButton(name, down); });
    return std::nullopt;
}

Driver::Result Driver::key(const Call& call) {
    const std::string& name = call.args[0];
    if (!knownKeyName(name)) return "unknown key " + name;
    pressAndRelease([&](bool down) { engine_.input().setKey(name, down); });
    return std::nullopt;
}

Driver::Result Driver::axis(const Call& call) {
    const std::string& name = call.args[0];
    if (!knownPadAxis(name)) return "unknown gamepad axis " + name;
    // Axes whose name begins with Trig run from 0 to 1, the others from -1 to 1, so -0.5 is
    // refused for the former and accepted for the latter.
    const bool trigger = name.rfind("Trig", 0) == 0;
    std::string why;
    auto v = parseDecimal(call.args[1], trigger ? 0.0 : -1.0, 1.0, &why);
    if (!v) return numberError("not an axis value", call.args[1], why);
    engine_.input().setAxis(name, static_cast<float>(*v));  // held until set again
    return std::nullopt;
}

Driver::Result Driver::gamepad(const Call& call) {
    const std::string& how = call.args[0];
    if (how != "on" && how != "off") return "gamepad takes on or off, not " + how;
    engine_.input().setGamepads(how == "on" ? 1 : 0);
    return std::nullopt;
}

Driver::Result Driver::type(const Call& call) {
    // The field's name is the first word; the text is the rest of the line.
    const std::string& name = call.args[0];
    Object* o = sceneObject(name);
    if (auto why = notShownElement(o, name, UiElement::Kind::Field, "a text field")) return why;
    const std::string text = afterFirstWord(call);
    // The limit is in bytes, so a text with characters beyond ASCII reaches it sooner than its
    // length suggests. The text replaces what the field held, and an empty one clears it.
    if (text.size() > UiElement::kFieldLength) return name + " holds at most " + std::to_string(UiElement::kFieldLength) + " bytes";
    o->ui->text = text;
    frames(1);
    return std::nullopt;
}

Driver::Result Driver::object(const Call& call) {
    const std::string& name = call.args[0];
    Object* o = sceneObject(name);
    if (!o) return "no object " + name;
    // This is the object's own flag: one that is switched on under a hidden parent still prints
    // active, although press would refuse it as not shown.
    out_ << name << " " << (o->activeSelf() ? "active" : "inactive") << " ";
    // Without a material a placeholder shader and four zeros are printed, so the number of colour
    // values in the line stays the same.
    if (o->renderer && o->renderer->material)
        out_ << o->renderer->material->shader << " " << colorText(o->renderer->material->color);
    else
        out_ << "none 0 0 0 0";
    out_ << " euler " << vecText(eulerOf(*o)) << " pos " << vecText(o->worldPosition()) << "\n";
    return std::nullopt;
}

Driver::Result Driver::label(const Call& call) {
    const std::string& name = call.args[0];
    Object* o = sceneObject(name);
    if (!o) return "no object " + name;
    if (!o->ui) return name + " is not a label";
    out_ << name << " " << (o->activeSelf() ? "active" : "inactive") << " \"" << o->ui->text << "\" "
         << colorText(o->ui->color) << "\n";
    return std::nullopt;
}

Driver::Result Driver::sounds(const Call&) {
    // Draining empties the list, so each sound is printed once and the next call gives only what
    // was played since.
    for (const auto& p : engine_.audio().drain()) out_ << p.clip << " " << formatNumber(p.volume) << "\n";
    return std::nullopt;
}

Driver::Result Driver::log(const Call&) {
    for (const auto& l : engine_.log().drain()) out_ << l.text << "\n";
    return std::nullopt;
}

Driver::Result Driver::pending(const Call&) {
    auto list = engine_.scheduler().pending();
    // Sorted by due time with a stable sort, so calls due at the same moment keep the order in
    // which the scheduler lists them. The time printed is what remains, and 0 for a call already
    // overdue.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
    for (const auto& p : list)
        out_ << p.name << " " << formatNumber(std::max(0.0, p.due - engine_.clock().time())) << "\n";
    return std::nullopt;
}

// The values go through the lobby's form, which reads them as the player's
// typing is read, so a value it refuses is an error here too.
template <class Act>
Driver::Result Driver::throughLobby(const char* command, Act act) {
    // The action returns no result, so its outcome is read from the lobby's refusal and the
    // network's failure right after it. Success means only that nothing has failed yet; whether
    // the other device arrives must be awaited with until.
    online::Lobby* lobby = online::findLobby(engine_.scene());
    if (!lobby) return std::string(command) + " needs a lobby: load the scene Lobby or Lobby Infinity first";
    act(*lobby);
    if (!lobby->refusal().empty() || engine_.net().failure() != NetFailure::None) return lobby->status();
    return std::nullopt;
}

Driver::Result Driver::host(const Call& call) {
    return throughLobby("host", [&](online::Lobby& l) { l.host(call.args[0]); });
}

Driver::Result Driver::join(const Call& call) {
    return throughLobby("join", [&](online::Lobby& l) { l.join(call.args[0], call.args[1]); });
}

Driver::Result Driver::fields(const Call&) {
    for (const std::string& name : fieldNames()) out_ << name << "\n";
    return std::nullopt;
}

Driver::Result Driver::until(const Call& call) {
    const std::string& field = call.args[0];
    const std::string& want = call.args[1];
    const auto names = fieldNames();
    // An unknown field is refused up front, because getField gives nothing for it, just as the
    // lambda below does with no game running: a misspelt name would otherwise wait out the whole
    // limit.
    if (std::find(names.begin(), names.end(), field) == names.end()) return "unknown field " + field;
    double limit = 10.0;
    if (call.args.size() == 3) {
        Result error;
        auto s = seconds(call.args[2], error);
        if (!s) return error;
        limit = *s;
    }
    // The controller is looked up on each test, since the frames run while waiting may change the
    // scene. With no game the result is empty, which equals no wanted text, so the wait goes on
    // until one starts.
    auto now = [&]() -> std::optional<std::string> {
        ModeController* mc = controller();
        return mc ? getField(mc->state(), field) : std::nullopt;
    };
    // The values are compared as text, and before the first frame: a field that already matches
    // costs no frame, and a limit of 0 tests once without stepping.
    for (double passed = 0.0; now() != want; passed += step()) {
        if (passed + 1e-9 >= limit || engine_.app().quitRequested()) {
            auto v = now();
            return "until " + field + " " + want + ": " + (v ? field + " is " + *v : std::string("no game is running")) +
                   " after " + formatNumber(limit) + " seconds";
        }
    }
    return std::nullopt;
}

Driver::Result Driver::state(const Call& call) {
    const Controller& c = *call.c;
    for (const PieceId& id : c.position.registry().declared()) {
        const Entry& e = *c.position.registry().at(id);
        out_ << pieceKey(c.profile, id) << " " << e.alive() << " " << e.row() << " " << e.col() << "\n";
    }
    return std::nullopt;
}

Driver::Result Driver::census(const Call& call) {
    const Controller& c = *call.c;
    // A slot is printed with its index when either coordinate is not zero, so the empty ones are
    // left out and the index still tells which slot a line means.
    for (size_t i = 0; i < c.position.censusX().size(); ++i)
        if (c.position.censusX()[i] != 0 || c.position.censusY()[i] != 0)
            out_ << i << " " << c.position.censusX()[i] << " " << c.position.censusY()[i] << "\n";
    return std::nullopt;
}

Driver::Result Driver::get(const Call& call) {
    auto v = getField(*call.c, call.args[0]);
    if (!v) return "unknown field " + call.args[0];
    out_ << call.args[0] << " " << *v << "\n";
    return std::nullopt;
}

Driver::Result Driver::set(const Call& call) {
    // The value is the rest of the line after the field's name, so it may contain blanks.
    // setField's own refusal becomes the error of this line.
    return setField(*call.c, call.args[0], afterFirstWord(call));
}

Driver::Result Driver::lit(const Call& call) {
    const Controller& c = *call.c;
    // Printed before any cell, so that a board on which nothing glows still gives an answer.
    out_ << "lit\n";
    for (int r = 1; r <= 12; ++r)
        for (int col = 1; col <= 24; ++col) {
            const std::string name = cellName(r, col);
            if (glows(c.scene.findObject(name))) out_ << name << "\n";
        }
    return std::nullopt;
}

namespace {

bool hasCensusSlot(const Controller& c, const PieceId& id) {
    const auto& slots = censusSlots(c.profile.rules);
    return std::find(slots.begin(), slots.end(), id) != slots.end();
}

void unpark(Controller& c, const PieceId& id) {
    // Undoes the parking of a taken piece by putting its pivot back at the origin of its parent; a
    // piece without a pivot is passed over.
    if (Object* pivot = c.scene.findObject(pivotName(c.profile, id))) pivot->localPosition = glm::vec3(0.0f);
}

// Entries without a model (genie 0 of Infinity) have nothing to park.
void parkIfModel(Controller& c, const PieceId& id) {
    if (c.scene.findObject(pivotName(c.profile, id))) parkPivot(c.scene, id);
}

}  // namespace

Driver::Result Driver::place(const Call& call) {
    Controller& c = *call.c;
    const Args& args = call.args;
    auto id = pieceOfKey(c.position, args[0]);
    if (!id) return "no piece " + args[0];
    // A piece the census does not list would stand in nobody's way.
    if (!hasCensusSlot(c, *id)) return args[0] + " cannot be on the board in this rule set";
    auto r = parseWhole(args[1], 1, 12), col = parseWhole(args[2], 1, 24);
    if (!r || !col) return "no cell row " + args[1] + " col " + args[2];
    // The edit is opened only after the key, the census slot and the cell have all been accepted,
    // so a refused line leaves the board untouched.
    Position::Edit board(c.position, c.engine.log());
    board.set(*id, 1, static_cast<int>(*r), static_cast<int>(*col));
    // The pivot is unparked before it is placed: a piece that was taken earlier would otherwise
    // keep its parked offset and not show on its cell.
    unpark(c, *id);
    placePivot(c.scene, c.position, *id, static_cast<int>(*r), static_cast<int>(*col));
    return std::nullopt;
}

Driver::Result Driver::take(const Call& call) {
    Controller& c = *call.c;
    auto id = pieceOfKey(c.position, call.args[0]);
    if (!id) return "no piece " + call.args[0];
    Position::Edit board(c.position, c.engine.log());
    // A piece off the board is dead with row and column 0, values no cell has, as rows and columns
    // start at 1.
    board.set(*id, 0, 0, 0);
    parkIfModel(c, *id);
    return std::nullopt;
}

Driver::Result Driver::clear(const Call& call) {
    Controller& c = *call.c;
    // One edit covers the removal of all declared pieces. Kings go as well, so a script can set up
    // its own position with place.
    Position::Edit board(c.position, c.engine.log());
    for (const PieceId& id : c.position.registry().declared()) {
        board.set(id, 0, 0, 0);
        parkIfModel(c, id);
    }
    return std::nullopt;
}

namespace {

// The fields a move check writes, kept by a guard and put back when it
// goes: the move under test whole, and the two probes.
class FieldsOfCheck {
public:
    // Copies the values when made and writes them back when destroyed, on whatever path the scope
    // is left. Should a move check come to write further fields, they have to be added here, or
    // the check command would change the game it asks about.
    explicit FieldsOfCheck(Controller& c)
        : c_(c), move_(c.move), toohigh_(c.probes.toohigh), gothigh_(c.probes.gothigh) {}
    ~FieldsOfCheck() {
        c_.move = move_;
        c_.probes.toohigh = toohigh_;
        c_.probes.gothigh = gothigh_;
    }
    // Not copyable, because each copy would write the old values back once more at its own end,
    // over whatever had changed in between.
    FieldsOfCheck(const FieldsOfCheck&) = delete;
    FieldsOfCheck& operator=(const FieldsOfCheck&) = delete;

private:
    Controller& c_;
    const MoveUnderTest move_;
    const int toohigh_, gothigh_;
};

}  // namespace

Driver::Result Driver::check(const Call& call) {
    Controller& c = *call.c;
    const std::string& piece = call.args[0];
    const std::string& cell = call.args[1];
    // Both names must be objects of the scene, so a misspelt one is an error and not reported as
    // an invalid move.
    for (const std::string& name : {piece, cell})
        if (!c.scene.findObject(name)) return "no object " + name;
    bool valid = false;
    Result refusal;
    {
        // The block ends before anything is printed, so the player's selection and the move under
        // test are already restored by then.
        const FieldsOfCheck saved(c);
        // As a click on the cell with the piece selected would ask it; the
        // piece is the one its name finds, if any.
        const Lookup found = lookUp(c.position, piece);
        c.move.selected = found.piece;
        refusal = sortBoneMove(c, cell);
        valid = examineMove(c, found).has_value();
    }
    // The verdict line is printed even when a refusal follows, so such a command gives both its
    // answer and an error.
    out_ << "check " << piece << " " << cell << (valid ? " valid" : " invalid") << "\n";
    // Why it is invalid, when a field set earlier names no cell.
    return refusal;
}

Driver::Result Driver::random(const Call& call) {
    Random& r = engine_.random();
    const std::string& how = call.args[0];
    const size_t values = call.args.size() - 1;
    std::string why;
    if (how == "queue") {
        if (values == 0) return std::string("random queue takes at least one value");
        std::vector<int> queued;
        // All values are read before any is queued, so a bad one leaves the generator as it was.
        // The bounds are those of int, so the cast below loses nothing.
        for (size_t i = 1; i < call.args.size(); ++i) {
            auto v = parseWhole(call.args[i], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &why);
            if (!v) return numberError("not a value", call.args[i], why);
            queued.push_back(static_cast<int>(*v));
        }
        r.queue(queued);
        return std::nullopt;
    }
    if (how == "min" || how == "max") {
        if (values != 0) return "random " + how + " takes no value";
        r.setMode(how == "min" ? Random::Mode::Lowest : Random::Mode::Highest);
        return std::nullopt;
    }
    if (how == "seed") {
        if (values != 1) return std::string("random seed takes one number");
        // Starting at 0 keeps negative numbers out, which the cast to an unsigned type would turn
        // into huge seeds.
        auto s = parseWhole(call.args[1], 0, std::numeric_limits<long long>::max(), &why);
        if (!s) return numberError("not a seed", call.args[1], why);
        r.seed(static_cast<uint64_t>(*s));
        return std::nullopt;
    }
    return "random takes queue, min, max or seed, not " + how;
}

Driver::Result Driver::callOperation(const Call& call) {
    std::vector<int> args;
    std::string why;
    for (size_t i = 1; i < call.args.size(); ++i) {
        auto v = parseWhole(call.args[i], -kMaxOperand, kMaxOperand, &why);
        if (!v) return numberError("not an argument", call.args[i], why);
        args.push_back(static_cast<int>(*v));
    }
    // The controller cannot be null here: the table marks this command as needing a game, and
    // execute has checked that.
    return controller()->run(call.args[0], args);
}

// The computer plays white's move now, as the person's click would.
Driver::Result Driver::computer(const Call& call) {
    if (call.args[0] != "white") return "computer plays white only: black is the computer's own side";
    Controller& c = *call.c;
    if (!c.profile.offline()) return std::string("the computer plays white only in an offline game");
    const uint64_t scene = engine_.scene() ? engine_.scene()->serial() : 0;
    // The player of white is kept from call to call within a scene and made anew when the scene's
    // serial changes. Each new one starts from the engine's seed, or 1 without one, so it does not
    // carry on from the previous game.
    if (!white_ || whiteFor_ != scene) {
        white_ = std::make_unique<WhiteComputer>(c.profile, engine_.options().seed.value_or(1));
        whiteFor_ = scene;
    }
    return white_->play(c);
}

}  // namespace orb
