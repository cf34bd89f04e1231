/*
 * Builds the lists of named operations through which single steps of the computer's turn can be
 * called. An entry holds a name, an argument count and a callable that takes the Computer and a
 * span of integers. `build` fills one list per rule set, partly by looping over tables that other
 * modules own, so their rows become operations here. The callables drop what the steps return, so
 * a caller sees an outcome only in the state. Arguments are indexed without a length check: pass
 * at least the stated count.
 */
#include "computer/operations.h"

#include <algorithm>
#include <vector>

#include "computer/attack_routines.h"
#include "computer/block_search.h"
#include "computer/cell_tests.h"
#include "computer/exposure.h"
#include "computer/hit_lists.h"
#include "computer/leapers.h"
#include "computer/locks.h"
#include "computer/orders.h"
#include "computer/pawn_moves.h"
#include "computer/rescue.h"
#include "computer/rescue_passes.h"
#include "computer/sliders.h"
#include "computer/turn_driver.h"
#include "play/bookkeeping.h"
#include "play/position.h"

namespace orb {

namespace {

using K = Kind;

// The word by which the lists of a kind are named: "safetyListQueens2".
struct ListWord {
    Kind kind;
    std::string_view word;
};
constexpr ListWord kListWords[] = {{K::King, "King"},     {K::Genie, "Genie"},       {K::Queen, "Queens"},
                                   {K::Ghost, "Ghost"},   {K::Ninja, "Ninja"},       {K::Matador, "Matador"},
                                   {K::Rook, "Rook"},     {K::Bishop, "Bishop"},     {K::Jester, "Jester"},
                                   {K::Knight, "Knight"}, {K::Delegate, "Delegate"}, {K::Pawn, "Pawn"}};

constexpr std::string_view listWord(Kind kind) {
    for (const ListWord& w : kListWords)
        if (w.kind == kind) return w.word;
    // In a constant expression, such as the assertion below, reaching this throw is a compile
    // error, which is how a forgotten kind stops the build.
    throw "no list word of the kind";
}
// Every kind has one: a kind missing here does not build.
static_assert(std::ranges::all_of(orders::kInfinityValueKinds, [](Kind k) { return !listWord(k).empty(); }));

// The reset operations of the marks, by kind.
struct KindOperation {
    std::string_view name;
    Kind kind;
};
constexpr KindOperation kTriedResets[] = {
    {"resetRooksTried", K::Rook},   {"resetBishopsTried", K::Bishop}, {"resetKnightsTried", K::Knight},
    {"resetQueensTried", K::Queen}, {"resetGenieTried", K::Genie},    {"resetGhostTried", K::Ghost},
    {"resetNinjaTried", K::Ninja},  {"resetJesterTried", K::Jester},  {"resetMatadorTried", K::Matador}};
constexpr KindOperation kDirectionResets[] = {
    {"resetRookDirections", K::Rook},    {"resetBishopDirections", K::Bishop}, {"resetQueenDirections", K::Queen},
    {"resetGenieDirections", K::Genie},  {"resetGhostDirections", K::Ghost},   {"resetNinjaDirections", K::Ninja},
    {"resetMatadorDirections", K::Matador}, {"resetJesterDirections", K::Jester}};

// A turn of the computer against the person, who may have selected a
// piece while it thinks: its trial moves use the same fields, so the
// person's selection is put back once the turn's fields are written.
void personsSelectionKept(Computer& k, Stage turn) {
    const std::optional<PieceId> before = k.move.selected;
    turn(k);
    // In other games the selection stays as the turn left it.
    if (!k.position.profile.againstComputer()) return;
    k.flush();
    k.restoreSelection(before);
}

// `selected3` as the field holds it (an earlier operation or a script may
// have set it), named for this operation; a piece whose slot holds no entry
// is not named, as the name lookup finds none.
void nameHeldSelected3(TrialMoves& k) {
    if (const std::optional<PieceId> held = k.state.selected3; held && k.entry(*held)) k.nameSelected3(*held);
}

// The callables are stored and run long after this function returns, so they capture kinds and
// functions by value; whatever is captured by reference or as a string view must have storage that
// lasts as long as the list.
std::vector<Operation> build(const Profile& p) {
    std::vector<Operation> ops;
    if (!p.offline()) return ops;
    // For steps without arguments: the count is 0 and the span is ignored.
    auto plain = [&](std::string name, auto fn) {
        ops.push_back({std::move(name), 0, [fn](Computer& k, std::span<const int>) { fn(k); }});
    };
    plain("computerMove", [](Computer& k) { personsSelectionKept(k, computerMove); });
    plain("glitch", [](Computer& k) { personsSelectionKept(k, glitch); });
    plain("dontGlitch", [](Computer& k) { personsSelectionKept(k, dontGlitch); });
    plain("OverRide", [](Computer& k) { OverRide(k.state); });
    plain("setComputerCurrent", [](Computer& k) { k.setComputerCurrent(); });
    plain("executeComp", [](Computer& k) { k.executeComp(); });
    plain("nextTurn", [](Computer& k) { k.position.nextTurn(); });
    plain("ClearLog", [](Computer&) {});
    plain("resetSpunned", [](Computer& k) { resetSpunned(k.state); });
    plain("resetLockedPieces", [](Computer& k) { resetLockedPieces(k.state); });
    // Kinds that hold no marks in this rule set are skipped, so no reset is offered for marks that
    // do not exist.
    for (const KindOperation& r : kTriedResets)
        if (hasMarks(p, r.kind))
            plain(std::string(r.name), [kind = r.kind](Computer& k) { resetTried(k.state, kind); });
    for (const KindOperation& r : kDirectionResets)
        if (hasMarks(p, r.kind))
            plain(std::string(r.name), [kind = r.kind](Computer& k) { resetDirections(k.state, kind); });

    // The two arguments are row and column, so 3 and 5 test the cell in row 3, column 5. The
    // parameter is a plain function pointer, so a lambda passed here cannot capture anything.
    auto onCell = [&](std::string name, bool (*test)(TrialMoves&, ball::Cell)) {
        ops.push_back({std::move(name), 2, [test](Computer& k, std::span<const int> a) { test(k, {a[0], a[1]}); }});
    };
    onCell("checkForDanger", [](TrialMoves& k, ball::Cell cell) { return attacked(k, cell); });
    onCell("checkForDanger2", [](TrialMoves& k, ball::Cell cell) {
        nameHeldSelected3(k);
        return covered(k, cell);
    });

    for (Kind kind : exposureKinds(p))
        plain("safetyList" + std::string(listWord(kind)) + "2", [kind](Computer& k) { exposed(k, kind); });

    plain("hitListKing", [](Computer& k) { hitListKing(k); });
    // The argument is the list's `jag`: 20 tries all its targets, 2 only target number 2. `list`
    // is captured by reference, so the tables behind `hitLists` must outlive the operations.
    for (const HitListTable& list : hitLists(p))
        ops.push_back({std::string(list.name), 1, [&list](Computer& k, std::span<const int> a) { hitList(k, list, a[0]); }});
    // The exposure locks by kind (reactionPawn z X Y) and the block searches.
    for (Kind kind : lockKinds(p)) {
        std::string word(kindWord(kind));
        // Capitalises the first letter by its distance from 'a': "pawn" becomes "Pawn" and the
        // operation "reactionPawn". This holds only for words that start with a lower-case letter
        // from a to z.
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
        // The arguments are the piece number, row and column: 3, 6, 5 judges black piece 3 of the
        // kind on row 6, column 5. A number without a live piece or a cell off the board needs no
        // check here, as `reaction` refuses both.
        ops.push_back({"reaction" + word, 3, [kind](Computer& k, std::span<const int> a) {
                           reaction(k, {Side::Black, kind, a[0]}, {a[1], a[2]});
                       }});
    }
    for (const LastresortName& m : lastresortNames(p))
        plain(std::string(m.name), [member = m.member](Computer& k) { lastresort(k, member); });

    // The rescue handlers, on the hand-off as the fields hold it, and the
    // rescue passes.
    for (const RescueHandlerName& h : rescueHandlerNames(p))
        ops.push_back({std::string(h.name), h.kind == K::King ? 0 : 2,
                       [kind = h.kind](Computer& k, std::span<const int> a) {
                           nameHeldSelected3(k);
                           // The king's handler is listed with no arguments, so its span may be
                           // empty and 0 is passed instead. The other handlers take two, of which
                           // only the first is used.
                           rescueHandler(k, kind, a.empty() ? 0 : a[0]);
                       }});
    for (const RescuePassName& r : rescuePassNames(p))
        plain(std::string(r.name), [kind = r.kind](Computer& k) { rescuePass(k, kind); });

    plain("HitList", [](Computer& k) { HitList(k); });
    plain("HitList2", [](Computer& k) { HitList2(k); });
    // These names are fetched without the profile, so both rule sets list the same routines. The
    // callable keeps only a view of the name, whose characters must therefore stay in place.
    for (std::string_view name : attackRoutineNames())
        plain(std::string(name), [name](Computer& k) { attackingRoutine(k, name); });
    plain("knightPriorityKill", [](Computer& k) { knightPriorityKill(k); });

    // The quiet movers take (which, side); the entries their first argument.
    auto withArgs = [&](std::string name, int arity, auto fn) {
        ops.push_back({std::move(name), arity, [fn](Computer& k, std::span<const int> a) { fn(k, a); }});
    };
    // The second argument is accepted for the common (which, side) form but not passed on. `row`
    // is held by reference, so the slider tables must outlive the list.
    for (const SliderRow& row : sliderRows(p))
        withArgs(std::string(row.name), 2, [&row](Computer& k, std::span<const int> a) { slide(k, row, a[0]); });
    withArgs("queenMove", 2, [](Computer& k, std::span<const int> a) { queenMove(k, a[0]); });
    if (p.infinity()) withArgs("genieMove", 2, [](Computer& k, std::span<const int> a) { genieMove(k, a[0]); });
    // Here both arguments count: 0, 0 lets the mover draw the knight and choose the direction,
    // while 1, 1 asks for knight 1 toward lower rows. In danger mode the direction is drawn
    // whatever `side` says.
    withArgs("noThreatsKnight13", 2, [](Computer& k, std::span<const int> a) { noThreatsKnight13(k, a[0], a[1]); });
    if (p.infinity())
        withArgs("noThreatsJester", 2, [](Computer& k, std::span<const int> a) { noThreatsJester(k, a[0], a[1]); });
    // Two arguments are declared as for the other quiet movers, but both are ignored: the piece is
    // fixed as knight 2.
    withArgs("noThreatsKnight2", 2, [](Computer& k, std::span<const int>) { noThreatsKnight2(k); });
    onCell("checkWhitespaces", checkWhitespaces);

    // The pawn and delegate moves.
    auto exposure = [&](std::string name, Kind kind) {
        // The arguments are the piece number, row and column. Pawns and delegates share this one
        // callable and differ only in the captured kind.
        withArgs(std::move(name), 3, [kind](Computer& k, std::span<const int> a) {
            dontcauseDanger(k, {Side::Black, kind, a[0]}, {a[1], a[2]});
        });
    };
    exposure("dontcauseDanger", K::Pawn);
    withArgs("goPawn", 2, [](Computer& k, std::span<const int> a) { goPawn(k, a[0], a[1]); });
    if (p.infinity()) withArgs("goDelegate", 2, [](Computer& k, std::span<const int> a) { goDelegate(k, a[0], a[1]); });
    plain("pawnKillDiagnol", [](Computer& k) { pawnKillDiagnol(k); });
    plain("stopPawnPromote", [](Computer& k) { stopPawnPromote(k); });
    if (p.infinity()) {
        exposure("dontcauseDangerDel", K::Delegate);
        plain("delegateKillDiagnol", [](Computer& k) { delegateKillDiagnol(k); });
        plain("stopDelegatePromote", [](Computer& k) { stopDelegatePromote(k); });
    }
    return ops;
}

}  // namespace

// Both lists are built on the first call, whatever profile it brings, and live until the program
// ends, so the returned span stays valid. An offline profile gets the list of its rule set, though
// that list was built from another profile. `build` may therefore depend only on what all offline
// profiles of a rule set share.
std::span<const Operation> computerOperations(const Profile& p) {
    static const std::vector<Operation> infinity = build(profiles::aloneInfinity);
    static const std::vector<Operation> classic = build(profiles::aloneClassic);
    if (!p.offline()) return {};
    return p.infinity() ? infinity : classic;
}

}  // namespace orb
