// A selection's highlighting as it stood before its tables: see reference.h.
#include <algorithm>
#include <bitset>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/cell_names.h"
#include "board/piece_lookup.h"
#include "engine/engine.h"
#include "play/bookkeeping.h"
#include "play/move_check.h"
#include "reference/reference.h"
#include "reference/stepping.h"
#include "rules/kinds.h"
#include "rules/pole_lines.h"
#include "view/highlight.h"
#include "view/looks.h"

namespace orb::reference {

namespace {

using ball::Cell;
using ball::PoleLine;

// A set of board cells with one bit per cell, so that a probe costs one lookup. Cells off the
// board are ignored by add() and are never held, so callers need not check ranges.
class CellSet {
public:
    void add(Cell c) {
        if (ball::onBoard(c)) bits_.set(index(c));
    }
    // The board check must come first: row 0 would give a negative index, which turns into a huge
    // size_t, and bitset::test throws on that.
    bool holds(Cell c) const { return ball::onBoard(c) && bits_.test(index(c)); }

private:
    // Numbers the cells row by row from 0: (1, 1) is 0 and (2, 1) is kColumns.
    static size_t index(Cell c) { return static_cast<size_t>((c.row - 1) * ball::kColumns + c.col - 1); }
    std::bitset<ball::kCells> bits_;
};

using Words = std::array<std::string_view, 2>;
// The direction matters because a Clear ray ends its scan at the first blocked cell, so the two
// orders can light different cells.
enum class Order : uint8_t { Ascending, Descending };

// Tells whether the chosen piece's side holds the cell, and leaves the answer in toohigh. A key
// without a side word finds nothing.
bool checkForOwn(Controller& c, Cell probe) {
    bool found = false;
    for (Side s : kSides)
        if (chosenKey(c).find(sideWord(s)) != std::string::npos && reference::sideHolds(c, s, probe))
            found = true;
    c.probes.toohigh = found ? 1 : 0;
    return found;
}

// Empty for a key that names no side, in which case Scan's enemy set stays empty as well.
std::optional<Side> sideOfKey(std::string_view key) {
    for (Side s : kSides)
        if (key.find(sideWord(s)) != std::string_view::npos) return s;
    return std::nullopt;
}

// Holds what one selection's highlighting needs: the start cell, the key, its kind and the
// occupied cells, all taken once at construction. Later probes read these sets, not the position,
// while the cursor, the flags and the recorded moves stay in the controller's probes. Members are
// initialised in the order declared, so key must stay before kind, which is computed from it.
class Scan {
public:
    explicit Scan(Controller& controller)
        : c(controller),
          from{c.move.currentPosition.row, c.move.currentPosition.col},
          key(chosenKey(c)),
          kind(reference::kindOfKey(key)) {
        // checkForOwn() overwrites toohigh for every cell, so the value is saved here and put back
        // after the loops; building a Scan leaves the flag as it was.
        const int toohigh = c.probes.toohigh;
        const std::optional<Side> side = sideOfKey(key);
        for (int r = 1; r <= ball::kRows; ++r)
            for (int col = 1; col <= ball::kColumns; ++col) {
                Cell cell{r, col};
                if (checkForOwn(c, cell)) own_.add(cell);
                if (side && reference::sideHolds(c, otherSide(*side), cell)) enemy_.add(cell);
            }
        c.probes.toohigh = toohigh;
        // Reads at most 100 census slots online and 120 otherwise, and no more than either array
        // holds.
        size_t bound = c.profile.online() ? 100 : 120;
        const size_t n = std::min({bound, c.position.censusX().size(), c.position.censusY().size()});
        for (size_t i = 0; i < n; ++i) {
            // entries_ keeps every slot in census order, zero cells included, for firstBlocker();
            // census_ keeps only the cells on the board.
            entries_.push_back({c.position.censusX()[i], c.position.censusY()[i]});
            census_.add(entries_.back());
        }
    }

    Controller& c;
    const Cell from;
    const std::string key;
    const KindRules* const kind;

    // True if the key contains one of the words. Empty words are skipped, since an empty string is
    // found in any key and {"king"} leaves its second word empty.
    bool opens(const Words& words) const {
        return std::any_of(words.begin(), words.end(), [&](std::string_view w) {
            return !w.empty() && key.find(w) != std::string::npos;
        });
    }
    // Probes the cell under the cursor, not one passed in, so it is valid only inside scanCells().
    // toohigh keeps the answer for the last cell probed.
    bool ownProbe() {
        c.probes.toohigh = own_.holds(cursor()) ? 1 : 0;
        return c.probes.toohigh == 1;
    }
    // Works like ownProbe() for the other side, through gothigh. It runs only where a rule asks
    // for it, so gothigh may date from an earlier cell.
    bool enemyProbe() {
        c.probes.gothigh = enemy_.holds(cursor()) ? 1 : 0;
        return c.probes.gothigh == 1;
    }
    bool occupied(Cell x) const { return census_.holds(x); }
    template <class Cells>
    bool anyOccupied(const Cells& cells) const {
        for (Cell x : cells)
            if (census_.holds(x)) return true;
        return false;
    }
    const std::vector<Cell>& entries() const { return entries_; }
    void light() {
        c.probes.highLightMarker = cellName(c.probes.highLightX, c.probes.highLightY);
        setShader(c.scene, c.probes.highLightMarker, kShaderGlow);
    }
    void lightRecorded() {
        c.probes.highLightMarker = cellName(c.probes.highLightX, c.probes.highLightY);
        // A move takes two slots, row then column, and is recorded only if both fit. With 10 slots
        // and REM at 8 it fills 8 and 9; at REM 10 the cell is still lit but not recorded.
        if (c.probes.REM >= 0 && static_cast<size_t>(c.probes.REM) + 1 < c.probes.rangedMoves.size()) {
            c.probes.rangedMoves[static_cast<size_t>(c.probes.REM++)] = c.probes.highLightX;
            c.probes.rangedMoves[static_cast<size_t>(c.probes.REM++)] = c.probes.highLightY;
        }
        setShader(c.scene, c.probes.highLightMarker, kShaderGlow);
    }
    void log(const std::string& line) const {
        if (c.profile.online()) c.engine.log().info(line);
    }

private:
    Cell cursor() const { return {c.probes.highLightX, c.probes.highLightY}; }
    CellSet own_, enemy_, census_;
    std::vector<Cell> entries_;
};

// Walks the board with the probe fields themselves as loop counters, which is how ownProbe(),
// enemyProbe() and light() know the current cell. A visit that returns false stops the walk and
// leaves the cursor on that cell. A full ascending walk leaves it one past the last row and
// column, a full descending one at (0, 0). Returns whether the walk ran to its end.
template <class Visit>
bool scanCells(Controller& c, Order order, Visit&& visit) {
    if (order == Order::Ascending) {
        for (c.probes.highLightX = 1; c.probes.highLightX <= ball::kRows; ++c.probes.highLightX)
            for (c.probes.highLightY = 1; c.probes.highLightY <= ball::kColumns; ++c.probes.highLightY)
                if (!visit(Cell{c.probes.highLightX, c.probes.highLightY})) return false;
    } else {
        for (c.probes.highLightX = ball::kRows; c.probes.highLightX >= 1; --c.probes.highLightX)
            for (c.probes.highLightY = ball::kColumns; c.probes.highLightY >= 1; --c.probes.highLightY)
                if (!visit(Cell{c.probes.highLightX, c.probes.highLightY})) return false;
    }
    return true;
}

// ---- The pole rays.

enum class Lines : uint8_t { OneDiagonal, AllDiagonals, Straight };
// What a ray logs: nothing, the cells it lights, or also the piece that blocked it, worded for
// diagonal or straight lines.
enum class Report : uint8_t { Silent, Lit, LitAndDiagonalBlock, LitAndStraightBlock };

// One pass over the board for lines that cross a pole. formula picks the line for OneDiagonal
// only, and prefix and number serve only the text of a diagonal block.
struct PoleRay {
    std::string name;
    Words gate;
    Order order;
    Lines lines;
    size_t formula;
    int reach;
    PathRule rule;
    Report report;
    std::string_view prefix;
    int number;
};

struct PoleWay {
    PoleLine line;
    int reach;
};

// The pole lines that lead from one cell to another, in a fixed array. A line is added only if
// lineTarget() accepts it for the reach, and once ten are held further ones are dropped.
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

PoleWays ownWays(const PoleRay& r, Cell from, Cell to) {
    PoleWays w;
    switch (r.lines) {
        case Lines::OneDiagonal: w.add(ball::kDiagonalPoleLines[r.formula], r.reach, from, to); break;
        case Lines::AllDiagonals: w.addAll(ball::kDiagonalPoleLines, r.reach, from, to); break;
        case Lines::Straight: w.addAll(ball::kStraightPoleLines, r.reach, from, to); break;
    }
    return w;
}

// The pole lines of the piece's own kind, whatever ray is running. Without a kind the list is
// empty, and so blocks nothing.
PoleWays kindWays(const Scan& s, Cell to) {
    PoleWays w;
    if (!s.kind) return w;
    for (const MoveAtom& m : s.kind->atoms()) {
        if (m.atom == ball::Atom::Diagonal) w.addAll(ball::kDiagonalPoleLines, m.reach, s.from, to);
        if (m.atom == ball::Atom::Orthogonal) w.addAll(ball::kStraightPoleLines, m.reach, s.from, to);
    }
    return w;
}

// Tests the steps 0 to reach - 1; each step yields several cells, and a piece of either side on
// one of them blocks the way.
bool wayBlocked(const Scan& s, const PoleWay& w, Cell to) {
    for (int k = 0; k < w.reach; ++k)
        if (s.anyOccupied(ball::pathStep(w.line, s.from, to, k))) return true;
    return false;
}

// One blocked way is enough, even if another is open; an empty list counts as not blocked.
bool anyBlocked(const Scan& s, const PoleWays& ways, Cell to) {
    return std::any_of(ways.begin(), ways.end(), [&](const PoleWay& w) { return wayBlocked(s, w, to); });
}

struct Blocker {
    Cell entry;
    int test;
};

// The outer loop follows the census, so with several pieces on the path the one in the earliest
// slot is named, not the nearest. Entries with a row or column below 1 stand on no cell and are
// skipped.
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

std::string blockLine(const Scan& s, const PoleRay& r, const PoleWay& w, const Blocker& b) {
    // The index of the matching cell within its step becomes a letter: with prefix "blocked ",
    // number 1 and test 2 the line reads "blocked 1c".
    const char letter = static_cast<char>('a' + b.test);
    if (r.report == Report::LitAndDiagonalBlock) {
        std::string line = std::string(r.prefix) + std::to_string(r.number) + letter;
        if (r.formula == 3 && letter == 'd')
            line += " _ censusX = " + std::to_string(b.entry.row) + " censusY = " + std::to_string(b.entry.col);
        return line;
    }
    return std::string("straight pole scan blocked: ") + (w.line.pole == ball::Pole::North ? "north" : "south") +
           (s.from.col <= ball::kColumns / 2 ? ", column cy + 12" : ", column cy - 12") +
           (b.test < 2 ? ", near path" : ", far path");
}

void lightTarget(Scan& s, const PoleRay& r) {
    s.light();
    if (r.report != Report::Silent) s.log("pole ray lit a cell");
}

// Runs one ray over the whole board. The result is false only when a Clear ray met a blocked way,
// which ends the scan there; a gate that does not open counts as success.
bool runRay(Scan& s, const PoleRay& r) {
    if (!r.gate[0].empty() && !s.opens(r.gate)) return true;
    return scanCells(s.c, r.order, [&](Cell cell) {
        if (s.ownProbe()) return true;
        const PoleWays own = ownWays(r, s.from, cell);
        if (own.empty()) return true;
        if (r.rule == PathRule::Clear) {
            for (const PoleWay& w : own) {
                if (!wayBlocked(s, w, cell)) continue;
                if (r.report == Report::LitAndDiagonalBlock || r.report == Report::LitAndStraightBlock)
                    if (auto b = firstBlocker(s, w, cell)) s.log(blockLine(s, r, w, *b));
                // Ends the whole scan, not just this cell: cells later in the order stay unlit by
                // this ray.
                return false;
            }
            // A diagonal ray also looks at the other diagonal lines that reach this cell. A block
            // on one of those leaves the cell dark, but the scan goes on. For straight rays the
            // list stays empty and the cell is lit.
            PoleWays alike;
            if (r.lines != Lines::Straight) alike.addAll(ball::kDiagonalPoleLines, r.reach, s.from, cell);
            if (!anyBlocked(s, alike, cell)) lightTarget(s, r);
            return true;
        }
        // Own cells were skipped above, so this concerns other pieces on the target. An empty cell
        // is lit whatever stands in between; an occupied one only if no way of the ray or of the
        // piece's kind is blocked.
        bool blocked = s.occupied(cell) && (anyBlocked(s, own, cell) || anyBlocked(s, kindWays(s, cell), cell));
        if (!blocked) lightTarget(s, r);
        return true;
    });
}

// The gate tests look at the first word only, so an empty first word means open to every key.
constexpr Words kNoGate{};

// Adds 16 rays, eight ascending and then eight descending, the latter with the formula shifted by
// four. For i = 10 and base "Bishop", n is 2: the ray is "reverseBishop3" with formula 6, prefix
// "reverse southSide " and number 3.
void addDiagonalFamily(std::vector<PoleRay>& out, std::string_view base, Words gate, int reach) {
    static constexpr std::array<std::string_view, 4> kPrefixes{"blocked ", "other side blocked ", "reverse southSide ",
                                                               "reverse blocked "};
    for (size_t i = 0; i < 16; ++i) {
        const bool reverse = i >= 8;
        const size_t n = i % 8;
        out.push_back({(reverse ? "reverse" : "reg") + std::string(base) + std::to_string(n + 1), gate,
                       reverse ? Order::Descending : Order::Ascending, Lines::OneDiagonal, reverse ? (n + 4) % 8 : n,
                       reach, PathRule::Clear, Report::LitAndDiagonalBlock, kPrefixes[i / 4],
                       static_cast<int>(n % 4) + 1});
    }
}

PoleRay straightScan(std::string name, Words gate, Order order, int reach, PathRule rule) {
    Report report = rule == PathRule::Clear ? Report::LitAndStraightBlock : Report::Silent;
    return {std::move(name), gate, order, Lines::Straight, 0, reach, rule, report, {}, 0};
}

PoleRay ninjaRay(std::string name, Order order) {
    return {std::move(name), kNoGate, order, Lines::AllDiagonals, 0, 4, PathRule::PassOver, Report::Lit, {}, 0};
}

// Built once, on first use. runPoleRays() picks stretches of this list by the names of their first
// and last rays, so the order matters and a ray inserted inside a stretch runs with it.
std::span<const PoleRay> poleRays() {
    static const std::vector<PoleRay> rays = [] {
        std::vector<PoleRay> rays;
        addDiagonalFamily(rays, "Matador", {"matador"}, 2);
        rays.push_back(straightScan("highpolarmatador", kNoGate, Order::Ascending, 2, PathRule::Clear));
        rays.push_back(straightScan("reversematador", {"matador"}, Order::Descending, 2, PathRule::Clear));
        addDiagonalFamily(rays, "Bishop", {"bishop", "queen"}, 7);
        rays.push_back(straightScan("reverseRook", {"rook", "queen"}, Order::Descending, 7, PathRule::Clear));
        rays.push_back(straightScan("reverseGhost", {"ghost", "genie"}, Order::Descending, 4, PathRule::PassOver));
        rays.push_back(ninjaRay("ninja1", Order::Ascending));
        rays.push_back(ninjaRay("ninja2", Order::Descending));
        return rays;
    }();
    return rays;
}

// Needs no gate: runSection() starts it only after the section's own words have matched. The glide
// scan below relies on the same.
const PoleRay& ascendingSlideScan() {
    static const PoleRay scan = straightScan("ascending straight pole scan", kNoGate, Order::Ascending, 7, PathRule::Clear);
    return scan;
}

const PoleRay& ascendingGlideScan() {
    static const PoleRay scan =
        straightScan("ascending straight pole scan", kNoGate, Order::Ascending, 4, PathRule::PassOver);
    return scan;
}

struct EntryPoint {
    Words gate;
    std::string_view first, last;
};

// An unknown name gives the size of the list. The bound in runPoleRays() then runs nothing for an
// unknown first name, and runs to the end of the list for an unknown last one.
size_t rayIndex(std::string_view name) {
    auto rays = poleRays();
    auto it = std::find_if(rays.begin(), rays.end(), [&](const PoleRay& r) { return r.name == name; });
    return static_cast<size_t>(it - rays.begin());
}

// Runs the stretches in table order. A stretch without a gate still has gated rays, so a key with
// "genie" passes the bishop rays unlit and runs reverseGhost, ninja1 and ninja2.
void runPoleRays(Scan& s) {
    static constexpr EntryPoint kEntries[] = {
        {{"matador"}, "regMatador1", "reversematador"},
        {kNoGate, "regBishop1", "reverseBishop8"},
        {kNoGate, "reverseRook", "reverseRook"},
        {kNoGate, "reverseGhost", "reverseGhost"},
        {{"ninja", "genie"}, "ninja1", "ninja2"},
    };
    for (const EntryPoint& e : kEntries) {
        if (!e.gate[0].empty() && !s.opens(e.gate)) continue;
        auto rays = poleRays();
        for (size_t i = rayIndex(e.first), end = rayIndex(e.last); i <= end && i < rays.size(); ++i)
            runRay(s, rays[i]);
    }
}

// ---- The destination scan.

struct SectionMove {
    ball::Atom atom;
    int reach;
    // Read only under PathRule::Free, where it tells moves to empty cells from captures.
    Modality modality;
    // Whether the lit cells also go into rangedMoves.
    bool recorded;
};

enum class PoleScan : uint8_t { None, Slide, Glide };

// The destinations of the kinds named by words. moveCount says how many of the two moves count,
// and overPoles whether ways across a pole are kept here; poleScan names the straight pole scan
// that follows.
struct Section {
    Words words;
    std::array<SectionMove, 2> moves;
    size_t moveCount;
    PathRule path;
    bool overPoles;
    PoleScan poleScan;
};

using ball::Atom;
constexpr SectionMove kNoMove{Atom::Orthogonal, 0, Modality::Any, false};
constexpr SectionMove plain(Atom a, int reach) { return {a, reach, Modality::Any, false}; }
constexpr SectionMove recorded(Atom a, int reach) { return {a, reach, Modality::Any, true}; }

// A key can open more than one section: "genie" matches both the ninja and the ghost entries, and
// so gets diagonals and straight lines of reach 4. Pawn and delegate mirror each other, with quiet
// and capturing directions swapped.
constexpr std::array<Section, 11> kSections{{
    {{"king"}, {{plain(Atom::Orthogonal, 1), plain(Atom::Diagonal, 1)}}, 2, PathRule::Free, true, PoleScan::None},
    {{"pawn"},
     {{{Atom::Orthogonal, 1, Modality::Quiet, false}, {Atom::Diagonal, 1, Modality::Capture, false}}},
     2, PathRule::Free, true, PoleScan::None},
    {{"delegate"},
     {{{Atom::Diagonal, 1, Modality::Quiet, false}, {Atom::Orthogonal, 1, Modality::Capture, false}}},
     2, PathRule::Free, true, PoleScan::None},
    {{"rook"}, {{recorded(Atom::Orthogonal, 7), kNoMove}}, 1, PathRule::Clear, false, PoleScan::Slide},
    {{"bishop"}, {{plain(Atom::Diagonal, 7), kNoMove}}, 1, PathRule::Clear, false, PoleScan::None},
    {{"ninja", "genie"}, {{plain(Atom::Diagonal, 4), kNoMove}}, 1, PathRule::PassOver, false, PoleScan::None},
    {{"ghost", "genie"}, {{recorded(Atom::Orthogonal, 4), kNoMove}}, 1, PathRule::PassOver, false, PoleScan::Glide},
    {{"knight"}, {{plain(Atom::Knight, 1), kNoMove}}, 1, PathRule::Free, true, PoleScan::None},
    {{"jester"}, {{plain(Atom::Camel, 1), kNoMove}}, 1, PathRule::Free, true, PoleScan::None},
    {{"matador"}, {{recorded(Atom::Orthogonal, 2), plain(Atom::Diagonal, 2)}}, 2, PathRule::Clear, false,
     PoleScan::None},
    {{"queen"}, {{recorded(Atom::Orthogonal, 7), plain(Atom::Diagonal, 7)}}, 2, PathRule::Clear, false,
     PoleScan::Slide},
}};

bool clear(const Scan& s, const Way& w) {
    for (size_t i = 0; i < w.count; ++i)
        if (s.occupied(w.between[i])) return false;
    return true;
}

// Where overPoles is false, ways across a pole are dropped, since the pole rays judge those with
// their own path tests.
Ways waysOf(const Section& sec, const SectionMove& m, Cell from, Cell to) {
    Ways all, kept;
    waysTo(from, to, m.atom, m.reach, all);
    for (const Way& w : all)
        if (sec.overPoles || !w.overPole) kept.list[static_cast<size_t>(kept.count++)] = w;
    return kept;
}

bool accepts(Scan& s, const Section& sec, const SectionMove& m, const Ways& ways) {
    switch (sec.path) {
        case PathRule::Free:
            // Any is tested first, so kinds without a quiet or capture rule do not touch gothigh.
            return m.modality == Modality::Any || s.enemyProbe() == (m.modality == Modality::Capture);
        // One clear way is enough here, unlike on the pole rays, where one blocked way already
        // counts against the cell.
        case PathRule::Clear:
            for (const Way& w : ways)
                if (clear(s, w)) return true;
            return false;
        case PathRule::PassOver:
            for (const Way& w : ways) {
                // A piece in between matters only if an enemy stands on the target: a ghost may
                // pass over a piece to an empty cell, but may not capture beyond it.
                if (clear(s, w) || !s.enemyProbe()) continue;
                s.c.probes.gothigh = 0;
                return false;
            }
            return true;
    }
    return false;
}

// Lights a section's cells, then runs its straight pole scan. Only that scan can make the result
// false, and lightDestinations() then leaves out the remaining sections.
bool runSection(Scan& s, const Section& sec) {
    if (!s.opens(sec.words)) return true;
    scanCells(s.c, Order::Ascending, [&](Cell cell) {
        if (s.ownProbe()) return true;
        for (size_t i = 0; i < sec.moveCount; ++i) {
            const SectionMove& m = sec.moves[i];
            Ways ways = waysOf(sec, m, s.from, cell);
            if (ways.count == 0 || !accepts(s, sec, m, ways)) continue;
            if (m.recorded)
                s.lightRecorded();
            else
                s.light();
        }
        return true;
    });
    switch (sec.poleScan) {
        case PoleScan::Slide: return runRay(s, ascendingSlideScan());
        case PoleScan::Glide: return runRay(s, ascendingGlideScan());
        case PoleScan::None: break;
    }
    return true;
}

}  // namespace

// Darkens all 288 cells, and leaves highLightMarker naming the last one, row 12, column 24.
void resetSpaceHighlights(Controller& c) {
    for (int r = 1; r <= 12; ++r)
        for (int col = 1; col <= 24; ++col) {
            c.probes.highLightMarker = cellName(r, col);
            setShader(c.scene, c.probes.highLightMarker, kShaderDiffuse);
        }
}

// The occupied cells are read once, before anything is lit. The pole rays go first, then the
// sections, and this order shows in the log lines and in the probe fields left behind.
void lightDestinations(Controller& c) {
    Scan s(c);
    runPoleRays(s);
    for (const Section& sec : kSections)
        if (!runSection(s, sec)) return;
}

void SelectPiece(Controller& c, const std::string& n) {
    if (c.profile.online()) c.engine.log().info("leftclicked " + n);
    // Must come before selected is overwritten below, or the old piece would keep its glow.
    if (c.move.selected) setShader(c.scene, objectName(c.profile, *c.move.selected), kShaderDiffuse);
    resetRanged(c.probes, c.profile);
    reference::resetSpaceHighlights(c);
    const Lookup found = lookUp(c.position, n);
    c.move.selected = found.piece;
    const bool relayed = relayArray(c.position, c.move, found).has_value();
    if (c.profile.ownNumbering && !found.ended) c.engine.log().info("relay chosen piece");
    // Without a relayed entry the selection ends here, with the old highlighting already cleared
    // and selected already replaced.
    if (!relayed) return;
    c.move.aliveState = c.move.relayChosenPiece->alive();
    // Has to be set before lightDestinations(), whose Scan copies it as the start of every way.
    c.move.currentPosition = {c.move.relayChosenPiece->row(), c.move.relayChosenPiece->col()};
    reference::lightDestinations(c);
    if (c.profile.infinity() && c.profile.againstComputer()) resetSelectionBookkeeping(c.computer);
    setShader(c.scene, n, kShaderGlow);
}

}  // namespace orb::reference
