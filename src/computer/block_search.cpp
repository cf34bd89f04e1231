#include "computer/block_search.h"

#include <algorithm>

#include "computer/exposure.h"
#include "computer/locks.h"
#include "computer/orders.h"
#include "rules/kinds.h"

namespace orb {

namespace {

using namespace sets;

using K = Kind;
using L = Lastresort;

using ball::Heading;

// A member: its pieces, and its candidates along one atom of their kind:
// each line of the atom at the distances 1 to the kind's reach along it
// (the kinds table), nearest first, by plain additions (no column seam, no
// pole). Members of the kinds Classic lacks play only in Infinity.
struct Member {
    Lastresort member;
    std::string_view name;
    SlotRange pieces;
    ball::Atom atom;
};

// The lines of each atom, in the order the candidates take them.
constexpr Heading kStraight[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr Heading kDiagonal[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr std::span<const Heading> linesOf(ball::Atom atom) {
    switch (atom) {
        case ball::Atom::Orthogonal: return kStraight;
        case ball::Atom::Diagonal: return kDiagonal;
        case ball::Atom::Knight: return ball::kKnightLeaps;
        case ball::Atom::Camel: return ball::kCamelLeaps;
    }
    return {};
}

using ball::Atom;
constexpr Member kMembers[] = {
    {.member = L::Pawn, .name = "lastresortPawn", .pieces = kPawns, .atom = Atom::Orthogonal},
    {.member = L::Delegate, .name = "lastresortDelegate", .pieces = kDelegates, .atom = Atom::Diagonal},
    {.member = L::Knight, .name = "lastresortKnight", .pieces = kKnights, .atom = Atom::Knight},
    {.member = L::Jester, .name = "lastresortJester", .pieces = kJester, .atom = Atom::Camel},
    {.member = L::Bishop, .name = "lastresortBishop", .pieces = kBishops, .atom = Atom::Diagonal},
    {.member = L::Rook, .name = "lastresortRook", .pieces = kRooks, .atom = Atom::Orthogonal},
    {.member = L::Matador, .name = "lastresortMatador", .pieces = kMatador, .atom = Atom::Orthogonal},
    {.member = L::Ninja, .name = "lastresortNinja", .pieces = kNinja, .atom = Atom::Diagonal},
    {.member = L::Ghost, .name = "lastresortGhost", .pieces = kGhost, .atom = Atom::Orthogonal},
    {.member = L::Queen1, .name = "lastresortQueen1", .pieces = kQueens, .atom = Atom::Orthogonal},
    {.member = L::Queen2, .name = "lastresortQueen2", .pieces = kQueens, .atom = Atom::Diagonal},
    {.member = L::Genie1, .name = "lastresortGenie1", .pieces = kGenieSlots, .atom = Atom::Orthogonal},
    {.member = L::Genie2, .name = "lastresortGenie2", .pieces = kGenieSlots, .atom = Atom::Diagonal},
};

constexpr bool infinityOnly(const Member& m) { return !orders::inClassic(m.pieces.kind); }

// The threatened kinds, in value order: the chain orders. A kind's safety
// chain is its exposure test, then those of the kinds before it back to the
// king's; a member knows the kinds more valuable than its own.
constexpr auto& kInfinityThreatened = orders::kInfinityChainOrder;
constexpr auto& kClassicThreatened = orders::kClassicChainOrder;

// The table is indexed by the member.
constexpr bool inMemberOrder() {
    for (size_t i = 0; i < std::size(kMembers); ++i)
        if (static_cast<size_t>(kMembers[i].member) != i) return false;
    return true;
}
static_assert(inMemberOrder());
static_assert(std::ranges::all_of(kMembers, [](const Member& m) { return reachOf(m.pieces.kind, m.atom) > 0; }));

const Member& memberRow(Lastresort m) { return kMembers[static_cast<size_t>(m)]; }

// Whether a candidate position leaves a piece of the threatened kind's chain
// capturable: the kinds at `threatened` and before it in `kinds`, each test
// while no danger is found.
bool endangers(TrialMoves& k, std::span<const Kind> kinds, size_t threatened) {
    for (size_t t = threatened + 1; t-- > 0;)
        if (exposed(k, kinds[t])) return true;
    return false;
}

}  // namespace

std::span<const LastresortName> lastresortNames(const Profile& p) {
    static constexpr auto name = [](const Member& m) { return LastresortName{m.member, m.name}; };
    static constexpr auto inClassic = [](const Member& m) { return !infinityOnly(m); };
    static constexpr auto infinity = orders::column(kMembers, name);
    static constexpr auto classic =
        orders::columnWhere<std::ranges::count_if(kMembers, inClassic)>(kMembers, inClassic, name);
    return orders::of<LastresortName>(p, infinity, classic);
}

bool lastresort(TrialMoves& k, Lastresort member) {
    const Member& m = memberRow(member);
    if (infinityOnly(m) && !k.position.profile.infinity()) return false;
    const std::span<const Kind> kinds = k.position.profile.infinity() ? std::span<const Kind>(kInfinityThreatened)
                                                                      : std::span<const Kind>(kClassicThreatened);
    // The member's kinds: those before its own; the threatened kind must be one.
    const auto known = std::find(kinds.begin(), kinds.end(), m.pieces.kind);
    if (!k.state.guessWhom) return false;
    const auto threatened = std::find(kinds.begin(), known, *k.state.guessWhom);
    if (threatened == known) return false;
    const auto chain = static_cast<size_t>(threatened - kinds.begin());

    const int reach = reachOf(m.pieces.kind, m.atom);
    k.setTurn(Side::Black);
    for (int n : m.pieces) {
        const PieceId piece{Side::Black, m.pieces.kind, n};
        for (const Heading& line : linesOf(m.atom))
            for (int d = 1; d <= reach; ++d) {
                const Entry* e = k.entry(piece);
                if (!e || e->alive() != 1 || lockMarked(k.state, piece)) continue;
                const ball::Cell to{e->row() + d * line.dr, e->col() + d * line.dc};
                if (!ball::onBoard(to)) continue;
                k.load(piece);
                if (!k.checkMove(to)) continue;
                k.position.clearPassOver();
                bool danger;
                {
                    Trial considered(k.position, piece, to, std::nullopt, Trial::Blockers::Rebuild);
                    k.load(piece);
                    danger = endangers(k, kinds, chain);
                }
                if (danger) continue;
                k.load(piece);
                if (!k.checkMove(to) || !k.commit()) continue;
                k.state.alreadyMoved = true;
                return true;
            }
    }
    return false;
}

bool blockStep(TrialMoves& k, Kind threatened, std::span<const Lastresort> members) {
    k.state.guessWhom = threatened;
    for (Lastresort m : members)
        if (lastresort(k, m)) return true;
    return false;
}

}  // namespace orb
