/*
 * Reads and writes a controller's state as text under field names. One table pairs a name with a
 * typed member pointer, and both directions visit that pointer, so the member's type picks the
 * conversion. Reading tries two names handled by hand, then the table, then the computer's marks;
 * writing knows the table alone, which leaves the other names read-only here. The optional result
 * has opposite senses: an empty one means an unknown name when reading and success when writing.
 */
#include "board/fields.h"

#include <cmath>
#include <cstdio>
#include <variant>

namespace orb {

namespace {

using Member = std::variant<int Controller::*, bool Controller::*, std::string Controller::*, float Controller::*,
                            int64_t Controller::*>;

// The alternative held in the member pointer decides how the value is printed and parsed. A vec3
// fits none of them, so MoveX has no entry in the table.
struct Field {
    const char* name;
    Member member;
};

// Built on the first call and kept for the program's life, so the pointers find returns into it
// stay valid. Its order is the order fieldNames reports.
const std::vector<Field>& fields() {
    static const std::vector<Field> list = {
        {"turncolor", &Controller::turncolor},
        {"selected", &Controller::selected},
        {"selected2", &Controller::selected2},
        {"spot", &Controller::spot},
        {"spot2", &Controller::spot2},
        {"spays", &Controller::spays},
        {"spot3", &Controller::spot3},
        {"chosenPiece", &Controller::chosenPiece},
        {"aliveState", &Controller::aliveState},
        {"currentPositionX", &Controller::currentPositionX},
        {"currentPositionY", &Controller::currentPositionY},
        {"tryPositionX", &Controller::tryPositionX},
        {"tryPositionY", &Controller::tryPositionY},
        {"isValid", &Controller::isValid},
        {"whitealive", &Controller::whitealive},
        {"blackalive", &Controller::blackalive},
        {"bluealive", &Controller::bluealive},
        {"redalive", &Controller::redalive},
        {"playerteam", &Controller::playerteam},
        {"nextUpdate", &Controller::nextUpdate},
        {"thisturn", &Controller::thisturn},
        {"whoami", &Controller::whoami},
        {"teamset", &Controller::teamset},
        {"TIME_minutes", &Controller::TIME_minutes},
        {"TIME_seconds", &Controller::TIME_seconds},
        {"MoonTurn", &Controller::MoonTurn},
        {"WorldTurn", &Controller::WorldTurn},
        {"opponent", &Controller::opponent},
        {"selectedX", &Controller::selectedX},
        {"allPosX", &Controller::allPosX},
        {"allPosY", &Controller::allPosY},
        {"killed", &Controller::killed},
        {"lastX", &Controller::lastX},
        {"lastY", &Controller::lastY},
        {"gameovered", &Controller::gameovered},
        {"spun", &Controller::spun},
        {"gothigh", &Controller::gothigh},
        {"toohigh", &Controller::toohigh},
        {"highLightX", &Controller::highLightX},
        {"highLightY", &Controller::highLightY},
        {"highLightMarker", &Controller::highLightMarker},
        {"highLightMarker2", &Controller::highLightMarker2},
        {"highLightMarker3", &Controller::highLightMarker3},
        {"highLightMarker4", &Controller::highLightMarker4},
        {"highLightMarker5", &Controller::highLightMarker5},
        {"REM", &Controller::REM},
        {"volume", &Controller::volume},
        {"gameIsOver", &Controller::gameIsOver},
        {"gotScore", &Controller::gotScore},
        {"velmar", &Controller::velmar},
        {"previousPiece", &Controller::previousPiece},
        {"formerSpotX", &Controller::formerSpotX},
        {"formerSpotY", &Controller::formerSpotY},
        {"kingUltraDanger", &Controller::kingUltraDanger},
        {"alreadyMoved", &Controller::alreadyMoved},
        {"overRide", &Controller::overRide},
        {"isDanger", &Controller::isDanger},
        {"guessWhom", &Controller::guessWhom},
        {"attackerX", &Controller::attackerX},
        {"attackerY", &Controller::attackerY},
        {"movingX", &Controller::movingX},
        {"movingY", &Controller::movingY},
        {"spun2", &Controller::spun2},
        {"selected3", &Controller::selected3},
        {"selected4", &Controller::selected4},
    };
    return list;
}

// The computer's marks by their documented names: "<kind>Locked",
// "<kind>Protected", "<kind>Tried", "<kind>TriedDirections", and
// "kingLocked" and "spunned"; printed as the list's values separated by
// spaces, a direction table row by row with " | " between the rows.
std::optional<std::string> marksField(const Controller& c, std::string_view name) {
    // A list without entries prints as an empty string, which still differs from the nullopt of an
    // unknown name.
    auto join = [](const std::vector<int>& v) {
        std::string out;
        for (int x : v) out += (out.empty() ? "" : " ") + std::to_string(x);
        return out;
    };
    if (name == "kingLocked") return std::to_string(c.marks.kingLocked);
    if (name == "spunned") return join(c.marks.spunned);
    const ComputerMarks& m = c.marks;
    for (Kind k : kKinds) {
        const std::string word(kindWord(k));
        // Whole names are compared, so the Tried test does not catch a TriedDirections name.
        if (name == word + "Locked") return join(m.locked[k]);
        if (name == word + "Protected") return join(m.protect[k]);
        if (name == word + "Tried") return join(m.tried[k]);
        if (name == word + "TriedDirections") {
            std::string out;
            for (const auto& row : m.directions[k]) out += (out.empty() ? "" : " | ") + join(row);
            return out;
        }
    }
    return std::nullopt;
}

const Field* find(std::string_view name) {
    for (const auto& f : fields())
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace

std::string formatNumber(double v) {
    double r = std::round(v);
    // The bound is half a unit of the fourth decimal, so a value whose decimals would all print as
    // zero takes the integer form: 2.99996 is 0.00004 from 3 and gives "3".
    if (std::fabs(v - r) < 5e-5) {
        long long i = std::llround(r);
        return std::to_string(i);  // never "-0"
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::optional<std::string> getField(const Controller& c, std::string_view name) {
    if (name == "relayChosenPiece") {
        if (!c.relayChosenPiece) return std::string("none");
        // The field points at a registry entry, so the registry has to turn it back into a piece
        // id before its key can be printed. A null pointer and an entry it does not identify both
        // read "none".
        auto id = c.registry.identify(c.relayChosenPiece);
        return id ? pieceKey(c.profile, *id) : std::string("none");
    }
    if (name == "MoveX")
        return formatNumber(c.MoveX.x) + " " + formatNumber(c.MoveX.y) + " " + formatNumber(c.MoveX.z);
    const Field* f = find(name);
    if (!f) return marksField(c, name);
    return std::visit(
        [&](auto m) -> std::string {
            // The controller is const here, so v is a reference to const; without the decay no
            // type comparison below would match.
            const auto& v = c.*m;
            using T = std::decay_t<decltype(v)>;
            // Integers reach formatNumber through double, which holds a 64-bit value exactly up to
            // 2^53 in size.
            if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else return formatNumber(static_cast<double>(v));
        },
        f->member);
}

// On an error the message is returned and the field keeps its value. A value is stored straight
// into the member, not through setSynced, so writing a replicated field marks no change bit.
std::optional<std::string> setField(Controller& c, std::string_view name, std::string_view value) {
    const Field* f = find(name);
    if (!f) return "unknown field " + std::string(name);
    std::string text(value);
    return std::visit(
        [&](auto m) -> std::optional<std::string> {
            auto& v = c.*m;
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                if (text == "true" || text == "1") v = true;
                else if (text == "false" || text == "0") v = false;
                else return "not a flag: " + text;
            } else if constexpr (std::is_same_v<T, std::string>) {
                v = text;
            } else {
                try {
                    size_t used = 0;
                    double d = std::stod(text, &used);
                    // stod stops at the first character it cannot use: "12x" yields 12 with 2 of 3
                    // characters used, and is refused.
                    if (used != text.size()) return "not a number: " + text;
                    if constexpr (std::is_integral_v<T>) {
                        // "2.0" is taken as 2, while "2.5" is refused.
                        if (d != std::floor(d)) return "not an integer: " + text;
                    }
                    v = static_cast<T>(d);
                } catch (...) {
                    // stod throws on text that holds no number, the empty text included, and on a
                    // number too large for a double.
                    return "not a number: " + text;
                }
            }
            return std::nullopt;
        },
        f->member);
}

std::vector<std::string> fieldNames() {
    std::vector<std::string> out;
    for (const auto& f : fields()) out.emplace_back(f.name);
    // These two are answered by hand in getField, so they are added here. The names of the marks
    // are not listed, though getField knows them.
    out.emplace_back("relayChosenPiece");
    out.emplace_back("MoveX");
    return out;
}

}  // namespace orb
