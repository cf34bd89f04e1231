#include "play/fields.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <variant>

#include "board/cell_names.h"
#include "board/piece_lookup.h"
#include "engine/numbers.h"
#include "play/bookkeeping.h"
#include "play/move_check.h"

namespace orb {

namespace {

using Ref = std::variant<int*, bool*, std::string*, float*, int64_t*>;
using ConstRef = std::variant<const int*, const bool*, const std::string*, const float*, const int64_t*>;

// Where a field lives: its member in its part of the game, reached from the
// game to write it or to read it.
struct Access {
    Ref (*at)(Controller&);
    ConstRef (*read)(const Controller&);
};
template <auto Part, auto Member>
constexpr Access in{[](Controller& c) -> Ref { return &(c.*Part.*Member); },
                    [](const Controller& c) -> ConstRef { return &(c.*Part.*Member); }};
// A row or column of a cell in a part of the game.
template <auto Part, auto Member, auto Coordinate>
constexpr Access of{[](Controller& c) -> Ref { return &(c.*Part.*Member.*Coordinate); },
                    [](const Controller& c) -> ConstRef { return &(c.*Part.*Member.*Coordinate); }};
// A field of the game as a whole.
template <auto Member>
constexpr Access own{[](Controller& c) -> Ref { return &(c.*Member); },
                     [](const Controller& c) -> ConstRef { return &(c.*Member); }};

// `spun`: online the start's side draw (the exchange's), offline the number
// of the piece the computer's movers drew (its own state's); each game keeps
// only the one its mode has.
constexpr Access kSpun{
    [](Controller& c) -> Ref { return c.profile.online() ? &c.exchange.spun : &c.computer.spun; },
    [](const Controller& c) -> ConstRef { return c.profile.online() ? &c.exchange.spun : &c.computer.spun; }};

// A field whose part holds a typed value (a side, a piece, a kind, a cell):
// its text is written and read here, and nowhere else in the game.
struct Text {
    std::string (*get)(const Controller&);
    std::optional<std::string> (*set)(Controller&, std::string_view);
};

// A field of the position: read through its access, written through its
// step, which keeps the position whole (board/position.h).
template <class T>
struct Stepped {
    T (*get)(const Position&);
    void (*set)(Position&, T);
};
using Step = std::variant<Stepped<bool>, Stepped<int>>;

template <Side S>
constexpr Stepped<bool> kAlive{[](const Position& p) { return p.alive(S); },
                               [](Position& p, bool v) { p.setAlive(S, v); }};
const Stepped<bool> kBluealive{[](const Position& p) { return p.bluealive(); },
                               [](Position& p, bool v) { p.setBluealive(v); }};
const Stepped<bool> kRedalive{[](const Position& p) { return p.redalive(); },
                              [](Position& p, bool v) { p.setRedalive(v); }};
const Stepped<int> kThisturn{[](const Position& p) { return p.thisturn(); },
                             [](Position& p, int v) { p.setSideToMove(v); }};
const Stepped<int> kMovingX{[](const Position& p) { return p.movingX(); },
                            [](Position& p, int v) { p.setPassOver(v, p.movingY()); }};
const Stepped<int> kMovingY{[](const Position& p) { return p.movingY(); },
                            [](Position& p, int v) { p.setPassOver(p.movingX(), v); }};

struct Field {
    const char* name;
    std::variant<Access, Text, Step> access;
};

// `turncolor`: "white" or "black"; empty before the start.
const Text kTurncolor{
    [](const Controller& c) { return c.move.turncolor ? std::string(sideWord(*c.move.turncolor)) : std::string(); },
    [](Controller& c, std::string_view text) -> std::optional<std::string> {
        const std::optional<Side> side = sideFromWord(text);
        if (!side) return "not a side: " + std::string(text);
        c.move.turncolor = side;
        return std::nullopt;
    }};

// A piece of a part: the piece's object name ("white_pawn3"), `None` for none.
template <auto Part, auto Member, const char* None>
constexpr Text kNamedPiece{
    [](const Controller& c) {
        const std::optional<PieceId>& piece = c.*Part.*Member;
        return piece ? objectName(c.profile, *piece) : std::string(None);
    },
    [](Controller& c, std::string_view text) -> std::optional<std::string> {
        const std::optional<PieceId> piece = pieceNamed(c.position, text);
        if (!piece && text != None) return "no piece " + std::string(text);
        c.*Part.*Member = piece;
        return std::nullopt;
    }};
constexpr char kDang[] = "dang";
constexpr char kEmpty[] = "";

// `selected`: "dang" for none.
constexpr Text kSelected = kNamedPiece<&Controller::move, &MoveUnderTest::selected, kDang>;

// `guessWhom`: the kind's word ("rook"); empty for none.
const Text kGuessWhom{
    [](const Controller& c) {
        return c.computer.guessWhom ? std::string(kindWord(*c.computer.guessWhom)) : std::string();
    },
    [](Controller& c, std::string_view text) -> std::optional<std::string> {
        const std::optional<Kind> kind = kindFromWord(text);
        if (!kind && !text.empty()) return "not a kind: " + std::string(text);
        c.computer.guessWhom = kind;
        return std::nullopt;
    }};

// `selected2`: the cell's object name ("row5col3"), the enemy piece's
// ("black_rook1"), "dang" for none.
const Text kSelected2{
    [](const Controller& c) {
        struct Name {
            const Profile& p;
            std::string operator()(std::monostate) const { return "dang"; }
            std::string operator()(ball::Cell x) const { return cellName(x.row, x.col); }
            std::string operator()(const PieceId& id) const { return objectName(p, id); }
        };
        return std::visit(Name{c.profile}, c.move.selected2);
    },
    [](Controller& c, std::string_view text) -> std::optional<std::string> {
        if (const std::optional<ball::Cell> cell = cellFromName(text)) c.move.selected2 = *cell;
        else if (const std::optional<PieceId> piece = pieceNamed(c.position, text)) c.move.selected2 = *piece;
        else if (text == "dang") c.move.selected2 = std::monostate{};
        else return "no cell or piece " + std::string(text);
        return std::nullopt;
    }};

// A marker of the last moves: its cell's object name ("row5col3"), which
// may stand off the board (the start's "row0col0"); it takes a name as
// cellName writes it, for any row and column.
template <ball::Cell HighlightProbes::* Marker>
constexpr Text kMarker{
    [](const Controller& c) {
        const ball::Cell m = c.probes.*Marker;
        return cellName(m.row, m.col);
    },
    [](Controller& c, std::string_view text) -> std::optional<std::string> {
        constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        const size_t col = text.find("col");
        std::optional<long long> row, column;
        if (text.starts_with("row") && col != std::string_view::npos) {
            row = parseWhole(text.substr(3, col - 3), lo, hi);
            column = parseWhole(text.substr(col + 3), lo, hi);
        }
        const ball::Cell cell{static_cast<int>(row.value_or(0)), static_cast<int>(column.value_or(0))};
        if (!row || !column || cellName(cell.row, cell.col) != text) return "not a cell name: " + std::string(text);
        c.probes.*Marker = cell;
        return std::nullopt;
    }};

// The pieces of the cell name parsed last (`spot`, `spays`, `spot2`): a text
// set here stands until the next cell is read.
template <std::optional<std::string> ParsedCell::* Piece, std::string (*Shown)(const ParsedCell&)>
constexpr Text kPiece{[](const Controller& c) { return Shown(c.move.parsed); },
                      [](Controller& c, std::string_view text) -> std::optional<std::string> {
                          c.move.parsed.*Piece = std::string(text);
                          return std::nullopt;
                      }};

// `chosenPiece`: the piece's key ("whitepawn3"); empty before the first load.
const Text kChosenPiece{
    [](const Controller& c) { return c.move.chosenPiece ? pieceKey(c.profile, *c.move.chosenPiece) : std::string(); },
    [](Controller& c, std::string_view text) -> std::optional<std::string> {
        const std::optional<PieceId> id = pieceOfKey(c.position, text);
        if (!id) return "no piece " + std::string(text);
        c.move.chosenPiece = id;
        return std::nullopt;
    }};

const std::vector<Field>& fields() {
    static const std::vector<Field> list = {
        {"turncolor", kTurncolor},
        {"selected", kSelected},
        {"selected2", kSelected2},
        {"spot", kPiece<&ParsedCell::spot, spotText>},
        {"spot2", kPiece<&ParsedCell::spot2, spot2Text>},
        {"spays", kPiece<&ParsedCell::spays, spaysText>},
        {"spot3", in<&Controller::move, &MoveUnderTest::spot3>},
        {"chosenPiece", kChosenPiece},
        {"aliveState", in<&Controller::move, &MoveUnderTest::aliveState>},
        {"currentPositionX", of<&Controller::move, &MoveUnderTest::currentPosition, &ball::Cell::row>},
        {"currentPositionY", of<&Controller::move, &MoveUnderTest::currentPosition, &ball::Cell::col>},
        {"tryPositionX", of<&Controller::move, &MoveUnderTest::tryPosition, &ball::Cell::row>},
        {"tryPositionY", of<&Controller::move, &MoveUnderTest::tryPosition, &ball::Cell::col>},
        {"isValid", in<&Controller::move, &MoveUnderTest::isValid>},
        {"whitealive", Step{kAlive<Side::White>}},
        {"blackalive", Step{kAlive<Side::Black>}},
        {"bluealive", Step{kBluealive}},
        {"redalive", Step{kRedalive}},
        {"playerteam", own<&Controller::playerteam>},
        {"nextUpdate", in<&Controller::exchange, &Exchange::nextUpdate>},
        {"thisturn", Step{kThisturn}},
        {"whoami", own<&Controller::whoami>},
        {"teamset", own<&Controller::teamset>},
        {"TIME_minutes", in<&Controller::exchange, &Exchange::TIME_minutes>},
        {"TIME_seconds", in<&Controller::exchange, &Exchange::TIME_seconds>},
        {"MoonTurn", in<&Controller::exchange, &Exchange::MoonTurn>},
        {"WorldTurn", in<&Controller::exchange, &Exchange::WorldTurn>},
        {"opponent", in<&Controller::exchange, &Exchange::opponent>},
        {"selectedX", in<&Controller::exchange, &Exchange::selectedX>},
        {"allPosX", in<&Controller::exchange, &Exchange::allPosX>},
        {"allPosY", in<&Controller::exchange, &Exchange::allPosY>},
        {"killed", in<&Controller::exchange, &Exchange::killed>},
        {"lastX", in<&Controller::exchange, &Exchange::lastX>},
        {"lastY", in<&Controller::exchange, &Exchange::lastY>},
        {"gameovered", in<&Controller::exchange, &Exchange::gameovered>},
        {"spun", kSpun},
        {"gothigh", in<&Controller::probes, &HighlightProbes::gothigh>},
        {"toohigh", in<&Controller::probes, &HighlightProbes::toohigh>},
        {"highLightX", in<&Controller::probes, &HighlightProbes::highLightX>},
        {"highLightY", in<&Controller::probes, &HighlightProbes::highLightY>},
        {"highLightMarker", in<&Controller::probes, &HighlightProbes::highLightMarker>},
        {"highLightMarker2", kMarker<&HighlightProbes::highLightMarker2>},
        {"highLightMarker3", kMarker<&HighlightProbes::highLightMarker3>},
        {"highLightMarker4", kMarker<&HighlightProbes::highLightMarker4>},
        {"highLightMarker5", kMarker<&HighlightProbes::highLightMarker5>},
        {"REM", in<&Controller::probes, &HighlightProbes::REM>},
        {"volume", in<&Controller::scene, &SceneRefs::volume>},
        {"gameIsOver", own<&Controller::gameIsOver>},
        {"gotScore", own<&Controller::gotScore>},
        {"velmar", own<&Controller::velmar>},
        {"previousPiece", kNamedPiece<&Controller::personsMove, &PersonsMove::previousPiece, kEmpty>},
        {"formerSpotX", of<&Controller::personsMove, &PersonsMove::formerSpot, &ball::Cell::row>},
        {"formerSpotY", of<&Controller::personsMove, &PersonsMove::formerSpot, &ball::Cell::col>},
        {"kingUltraDanger", in<&Controller::computer, &ComputerState::kingUltraDanger>},
        {"alreadyMoved", in<&Controller::computer, &ComputerState::alreadyMoved>},
        {"overRide", in<&Controller::computer, &ComputerState::overRide>},
        {"isDanger", in<&Controller::computer, &ComputerState::isDanger>},
        {"guessWhom", kGuessWhom},
        {"attackerX", in<&Controller::computer, &ComputerState::attackerX>},
        {"attackerY", in<&Controller::computer, &ComputerState::attackerY>},
        {"movingX", Step{kMovingX}},
        {"movingY", Step{kMovingY}},
        {"spun2", in<&Controller::computer, &ComputerState::spun2>},
        {"selected3", kNamedPiece<&Controller::computer, &ComputerState::selected3, kEmpty>},
        {"selected4", in<&Controller::computer, &ComputerState::selected4>},
    };
    return list;
}

// The computer's marks by their documented names: "<kind>Locked",
// "<kind>Protected", "<kind>Tried", "<kind>TriedDirections", and
// "kingLocked" and "spunned"; printed as the list's values separated by
// spaces, a direction table row by row with " | " between the rows.
std::optional<std::string> marksField(const Controller& c, std::string_view name) {
    auto join = [](const std::vector<int>& v) {
        std::string out;
        for (int x : v) {
            if (!out.empty()) out += ' ';
            out += std::to_string(x);
        }
        return out;
    };
    // Only the controllers that keep the marks have them, for their kinds.
    if (!c.profile.offline()) return std::nullopt;
    if (name == "kingLocked") return std::to_string(c.computer.marks.kingLocked);
    if (name == "spunned") return join(c.computer.marks.spunned);
    const ComputerMarks& m = c.computer.marks;
    for (Kind k : kKinds) {
        if (!hasMarks(c.profile, k)) continue;
        const std::string word(kindWord(k));
        if (name == word + "Locked") return join(m.locked[k]);
        if (name == word + "Protected") return join(m.protect[k]);
        if (name == word + "Tried") return join(m.tried[k]);
        if (name == word + "TriedDirections") {
            std::string out;
            for (const auto& row : m.directions[k]) {
                if (!out.empty()) out += " | ";
                out += join(row);
            }
            return out;
        }
    }
    return std::nullopt;
}

// A field's value as the driver prints it.
template <class T>
std::string shown(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
    else if constexpr (std::is_same_v<T, std::string>) return v;
    else if constexpr (std::is_integral_v<T>) return std::to_string(v);
    else return formatNumber(static_cast<double>(v));
}

// Reads a field's value of type T from its text: true/false (or 1/0) for a
// flag, whole numbers of the type's range for an integer, any decimal for a
// number; the error, the value untouched, when the text is none of these.
template <class T>
std::optional<std::string> parseInto(T& v, const std::string& text, std::string_view name) {
    if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "1") v = true;
        else if (text == "false" || text == "0") v = false;
        else return "not a flag: " + text;
    } else if constexpr (std::is_same_v<T, std::string>) {
        v = text;
    } else if constexpr (std::is_integral_v<T>) {
        // Whole values of the field's own type; "3.0" and "1e3" read as whole numbers.
        constexpr auto lo = std::numeric_limits<T>::min();
        constexpr auto hi = std::numeric_limits<T>::max();
        if (auto n = parseWhole(text, lo, hi)) {
            v = static_cast<T>(*n);
            return std::nullopt;
        }
        std::string why;
        constexpr double big = std::numeric_limits<double>::max();
        auto d = parseDecimal(text, -big, big, &why);
        if (!d) return numberError("not a number", text, why);
        if (*d != std::floor(*d)) return "not an integer: " + text;
        // -lo is a power of two, so both bounds are exact in a double.
        if (*d < static_cast<double>(lo) || *d >= -static_cast<double>(lo))
            return numberError("not a value of " + std::string(name), text,
                               "out of range: " + std::to_string(lo) + " to " + std::to_string(hi));
        v = static_cast<T>(*d);
    } else {
        std::string why;
        constexpr double big = std::numeric_limits<T>::max();
        auto d = parseDecimal(text, -big, big, &why);
        if (!d) return numberError("not a number", text, why);
        v = static_cast<T>(*d);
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
    char buf[512];
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
    double r = std::round(v);
    if (std::fabs(v - r) < 5e-5) {
        if (std::fabs(r) < 1e18) return std::to_string(std::llround(r));  // never "-0"
        std::snprintf(buf, sizeof buf, "%.0f", r);  // beyond a long long
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::optional<std::string> getField(const Controller& c, std::string_view name) {
    if (name == "relayChosenPiece") {
        if (!c.move.relayChosenPiece) return std::string("none");
        auto id = c.position.registry().identify(c.move.relayChosenPiece);
        return id ? pieceKey(c.profile, *id) : std::string("none");
    }
    if (name == "MoveX")
        return formatNumber(c.exchange.MoveX.x) + " " + formatNumber(c.exchange.MoveX.y) + " " +
               formatNumber(c.exchange.MoveX.z);
    const Field* f = find(name);
    if (!f) return marksField(c, name);
    if (const Text* t = std::get_if<Text>(&f->access)) return t->get(c);
    if (const Step* s = std::get_if<Step>(&f->access))
        return std::visit([&](const auto& step) { return shown(step.get(c.position)); }, *s);
    return std::visit([](auto p) { return shown(*p); }, std::get<Access>(f->access).read(c));
}

std::optional<std::string> setField(Controller& c, std::string_view name, std::string_view value) {
    const Field* f = find(name);
    if (!f) return "unknown field " + std::string(name);
    if (const Text* t = std::get_if<Text>(&f->access)) return t->set(c, value);
    const std::string text(value);
    if (const Step* s = std::get_if<Step>(&f->access))
        return std::visit(
            [&](const auto& step) -> std::optional<std::string> {
                auto v = step.get(c.position);
                if (auto why = parseInto(v, text, name)) return why;
                step.set(c.position, v);
                return std::nullopt;
            },
            *s);
    return std::visit([&](auto p) { return parseInto(*p, text, name); }, std::get<Access>(f->access).at(c));
}

std::vector<std::string> fieldNames() {
    std::vector<std::string> out;
    for (const auto& f : fields()) out.emplace_back(f.name);
    out.emplace_back("relayChosenPiece");
    out.emplace_back("MoveX");
    return out;
}

}  // namespace orb
