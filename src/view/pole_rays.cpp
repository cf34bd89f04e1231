#include "view/pole_rays.h"

#include <algorithm>
#include <stdexcept>

namespace orb::highlight {

namespace {

using ball::Cell;
using ball::PoleLine;

struct PoleWay {
    PoleLine line;
    int reach;
};

// The ways over a pole onto one cell: at most the eight diagonal lines and
// the two straight ones.
class PoleWays {
public:
    void add(PoleLine line, int reach, Cell from, Cell to) {
        if (count_ < list_.size() && ball::lineTarget(line, from, to, reach)) list_[count_++] = {line, reach};
    }
    template <size_t N>
    void addAll(const std::array<PoleLine, N>& lines, int reach, Cell from, Cell to) {
        for (PoleLine l : lines) add(l, reach, from, to);
    }
    const PoleWay* begin() const { return list_.data(); }
    const PoleWay* end() const { return list_.data() + count_; }
    bool empty() const { return count_ == 0; }

private:
    std::array<PoleWay, 10> list_{};
    size_t count_ = 0;
};

// The ray's own lines that reach the cell.
PoleWays ownWays(const PoleRay& r, Cell from, Cell to) {
    PoleWays w;
    switch (r.lines) {
        case Lines::OneDiagonal: w.add(ball::kDiagonalPoleLines[r.formula], r.reach, from, to); break;
        case Lines::AllDiagonals: w.addAll(ball::kDiagonalPoleLines, r.reach, from, to); break;
        case Lines::Straight: w.addAll(ball::kStraightPoleLines, r.reach, from, to); break;
    }
    return w;
}

// Every way of the selected piece's kind over a pole onto the cell.
PoleWays kindWays(const Scan& s, Cell to) {
    PoleWays w;
    if (!s.kind) return w;
    for (const MoveAtom& m : s.kind->atoms()) {
        if (m.atom == ball::Atom::Diagonal) w.addAll(ball::kDiagonalPoleLines, m.reach, s.from, to);
        if (m.atom == ball::Atom::Orthogonal) w.addAll(ball::kStraightPoleLines, m.reach, s.from, to);
    }
    return w;
}

bool wayBlocked(const Scan& s, const PoleWay& w, Cell to) {
    for (int k = 0; k < w.reach; ++k)
        if (s.anyOccupied(ball::pathStep(w.line, s.from, to, k))) return true;
    return false;
}

bool anyBlocked(const Scan& s, const PoleWays& ways, Cell to) {
    return std::any_of(ways.begin(), ways.end(), [&](const PoleWay& w) { return wayBlocked(s, w, to); });
}

// The census entry that blocks the way first, by slot, then step, then the
// test: a near cell, its moved form, a far cell, its moved form. An entry
// off the board ((0, 0) of a taken piece) counts only on the board.
struct Blocker {
    Cell entry;
    int test;  // 0 to 3: a to d
};

std::optional<Blocker> firstBlocker(const Scan& s, const PoleWay& w, Cell to) {
    for (Cell e : s.entries()) {
        if (e.row < 1 || e.col < 1) continue;
        for (int k = 0; k < w.reach; ++k) {
            auto step = ball::pathStep(w.line, s.from, to, k);
            for (size_t t = 0; t < step.size(); ++t)
                if (step[t] == e) return Blocker{e, static_cast<int>(t)};
        }
    }
    return std::nullopt;
}

constexpr std::string_view kLitLine = "pole ray lit a cell";

std::string blockLine(const Scan& s, const PoleRay& r, const PoleWay& w, const Blocker& b) {
    const char letter = static_cast<char>('a' + b.test);
    if (r.report == Report::LitAndDiagonalBlock) {
        std::string line = std::string(r.prefix) + std::to_string(r.number) + letter;
        // The line of the F4 rays names the entry on a moved far cell.
        if (r.formula == 3 && letter == 'd')
            line += " _ censusX = " + std::to_string(b.entry.row) + " censusY = " + std::to_string(b.entry.col);
        return line;
    }
    return std::string("straight pole scan blocked: ") + (w.line.pole == ball::Pole::North ? "north" : "south") +
           (s.from.col <= ball::kColumns / 2 ? ", column cy + 12" : ", column cy - 12") +
           (b.test < 2 ? ", near path" : ", far path");
}

void lightTarget(Scan& s, const PoleRay& r, Cell cell) {
    s.light(cell);
    if (r.report != Report::Silent) s.log(std::string(kLitLine));
}

// The cells the ray's own lines reach: those its scan visits.
CellBits targets(const PoleRay& r, Cell from) {
    CellBits out;
    switch (r.lines) {
        case Lines::OneDiagonal: ball::addLineTargets(ball::kDiagonalPoleLines[r.formula], from, r.reach, out); break;
        case Lines::AllDiagonals:
            for (PoleLine l : ball::kDiagonalPoleLines) ball::addLineTargets(l, from, r.reach, out);
            break;
        case Lines::Straight:
            for (PoleLine l : ball::kStraightPoleLines) ball::addLineTargets(l, from, r.reach, out);
            break;
    }
    return out;
}

}  // namespace

bool runRay(Scan& s, const PoleRay& r) {
    if (r.gate[0] && !s.opens(r.gate)) return true;
    return s.scan(r.order, targets(r, s.from), [&](Cell cell) {
        const PoleWays own = ownWays(r, s.from, cell);
        if (own.empty()) return true;
        if (r.rule == PathRule::Clear) {
            for (const PoleWay& w : own) {
                if (!wayBlocked(s, w, cell)) continue;
                if (r.report == Report::LitAndDiagonalBlock || r.report == Report::LitAndStraightBlock)
                    if (auto b = firstBlocker(s, w, cell)) s.log(blockLine(s, r, w, *b));
                return false;
            }
            // A cell that both diagonal lines over a pole reach is one move
            // for the move checks, open only when both ways are: the ray goes
            // on along its own open line but lights the cell only then.
            PoleWays alike;
            if (r.lines != Lines::Straight) alike.addAll(ball::kDiagonalPoleLines, r.reach, s.from, cell);
            if (!anyBlocked(s, alike, cell)) lightTarget(s, r, cell);
            return true;
        }
        // Pass-over: an occupied target needs every way of the piece onto it
        // open, over the pole straight and diagonally alike. A blocked target
        // stays dark and the scan goes on, since the targets behind it on
        // other lines, or on its own, may still be reached.
        bool blocked = s.occupied(cell) && (anyBlocked(s, own, cell) || anyBlocked(s, kindWays(s, cell), cell));
        if (!blocked) lightTarget(s, r, cell);
        return true;
    });
}

namespace {

constexpr Kinds kNoGate{};

constexpr int straightReach(Kind k) { return reachOf(k, ball::Atom::Orthogonal); }
constexpr int diagonalReach(Kind k) { return reachOf(k, ball::Atom::Diagonal); }

// Sixteen rays over the eight diagonal formulas: reg1 to reg8 ascending over
// F1 to F8, reverse1 to reverse4 descending over F5 to F8 and reverse5 to
// reverse8 descending over F1 to F4.
void addDiagonalFamily(std::vector<PoleRay>& out, std::string_view base, Kinds gate, Kind kind) {
    static constexpr std::array<std::string_view, 4> kPrefixes{"blocked ", "other side blocked ", "reverse southSide ",
                                                               "reverse blocked "};
    for (size_t i = 0; i < 16; ++i) {
        const bool reverse = i >= 8;
        const size_t n = i % 8;
        out.push_back({(reverse ? "reverse" : "reg") + std::string(base) + std::to_string(n + 1), gate,
                       reverse ? Order::Descending : Order::Ascending, Lines::OneDiagonal, reverse ? (n + 4) % 8 : n,
                       diagonalReach(kind), kindRules(kind).path, Report::LitAndDiagonalBlock, kPrefixes[i / 4],
                       static_cast<int>(n % 4) + 1});
    }
}

PoleRay straightScan(std::string name, Kinds gate, Order order, Kind kind) {
    const PathRule rule = kindRules(kind).path;
    Report report = rule == PathRule::Clear ? Report::LitAndStraightBlock : Report::Silent;
    return {std::move(name), gate, order, Lines::Straight, 0, straightReach(kind), rule, report, {}, 0};
}

PoleRay ninjaRay(std::string name, Order order) {
    return {std::move(name), kNoGate, order, Lines::AllDiagonals, 0, diagonalReach(Kind::Ninja),
            kindRules(Kind::Ninja).path, Report::Lit, {}, 0};
}

// Each ray reaches as far, over what it may, as the kind whose lines it scans
// (the kinds table): the bishop's for the bishop and queen, the rook's for the
// rook and queen, the ghost's and the ninja's for the genie too.
std::vector<PoleRay> buildRays() {
    std::vector<PoleRay> rays;
    addDiagonalFamily(rays, "Matador", {Kind::Matador}, Kind::Matador);
    rays.push_back(straightScan("highpolarmatador", kNoGate, Order::Ascending, Kind::Matador));
    rays.push_back(straightScan("reversematador", {Kind::Matador}, Order::Descending, Kind::Matador));
    addDiagonalFamily(rays, "Bishop", {Kind::Bishop, Kind::Queen}, Kind::Bishop);
    rays.push_back(straightScan("reverseRook", {Kind::Rook, Kind::Queen}, Order::Descending, Kind::Rook));
    rays.push_back(straightScan("reverseGhost", {Kind::Ghost, Kind::Genie}, Order::Descending, Kind::Ghost));
    rays.push_back(ninjaRay("ninja1", Order::Ascending));
    rays.push_back(ninjaRay("ninja2", Order::Descending));
    return rays;
}

// The five entries of the selection, in their order: each runs the rays
// from `first` through `last` when the piece is of one of its kinds.
struct EntryPoint {
    Kinds gate;
    std::string_view first, last;
};

enum EntryId : size_t { HighMatador, HighBishop, ReverseRook, ReverseGhost, GoNinja };
constexpr std::array<EntryPoint, 5> kEntries{{
    {{Kind::Matador}, "regMatador1", "reversematador"},
    {kNoGate, "regBishop1", "reverseBishop8"},
    {kNoGate, "reverseRook", "reverseRook"},
    {kNoGate, "reverseGhost", "reverseGhost"},
    {{Kind::Ninja, Kind::Genie}, "ninja1", "ninja2"},
}};

// The rays of each entry, found by their names once.
struct RaySpan {
    size_t first, last;
};

const std::array<RaySpan, kEntries.size()>& entrySpans() {
    static const auto spans = [] {
        auto rays = poleRays();
        auto index = [&](std::string_view name) {
            auto it = std::find_if(rays.begin(), rays.end(), [&](const PoleRay& r) { return r.name == name; });
            if (it == rays.end()) throw std::logic_error("no pole ray " + std::string(name));
            return static_cast<size_t>(it - rays.begin());
        };
        std::array<RaySpan, kEntries.size()> out{};
        for (size_t i = 0; i < kEntries.size(); ++i) out[i] = {index(kEntries[i].first), index(kEntries[i].last)};
        return out;
    }();
    return spans;
}

void runEntry(Scan& s, EntryId e) {
    const EntryPoint& point = kEntries[e];
    if (point.gate[0] && !s.opens(point.gate)) return;
    auto rays = poleRays();
    for (size_t i = entrySpans()[e].first; i <= entrySpans()[e].last; ++i) runRay(s, rays[i]);
}

}  // namespace

std::span<const PoleRay> poleRays() {
    static const std::vector<PoleRay> rays = buildRays();
    return rays;
}

const PoleRay& ascendingSlideScan() {
    static const PoleRay scan = straightScan("ascending straight pole scan", kNoGate, Order::Ascending, Kind::Rook);
    return scan;
}

const PoleRay& ascendingGlideScan() {
    static const PoleRay scan = straightScan("ascending straight pole scan", kNoGate, Order::Ascending, Kind::Ghost);
    return scan;
}

void runPoleRays(Scan& s) {
    for (EntryId e : {HighMatador, HighBishop, ReverseRook, ReverseGhost, GoNinja}) runEntry(s, e);
}

}  // namespace orb::highlight
