#include "computer/block_search.h"

#include <algorithm>
#include <array>

#include "computer/exposure.h"
#include "computer/locks.h"
#include "computer/orders.h"

namespace orb {

namespace {

using namespace sets;

using K = Kind;
using L = Lastresort;

using ball::Heading;

// The candidates' lines. Plain additions: no column seam, no pole.
constexpr Heading kStraight[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr Heading kDiagonal[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// A member: its pieces, and its candidates, each line of `lines` at the
// distances 1 to `reach`, nearest first.
struct Member {
    Lastresort member;
    std::string_view name;
    SlotRange pieces;
    std::span<const Heading> lines;
    int reach;
    bool infinityOnly = false;
};

constexpr Member kMembers[] = {
    {.member = L::Pawn, .name = "lastresortPawn", .pieces = kPawns, .lines = kStraight, .reach = 1},
    {.member = L::Delegate, .name = "lastresortDelegate", .pieces = kDelegates, .lines = kDiagonal,
     .reach = 1, .infinityOnly = true},
    {.member = L::Knight, .name = "lastresortKnight", .pieces = kKnights, .lines = ball::kKnightLeaps, .reach = 1},
    {.member = L::Jester, .name = "lastresortJester", .pieces = kJester, .lines = ball::kCamelLeaps,
     .reach = 1, .infinityOnly = true},
    {.member = L::Bishop, .name = "lastresortBishop", .pieces = kBishops, .lines = kDiagonal, .reach = 7},
    {.member = L::Rook, .name = "lastresortRook", .pieces = kRooks, .lines = kStraight, .reach = 7},
    {.member = L::Matador, .name = "lastresortMatador", .pieces = kMatador, .lines = kStraight,
     .reach = 2, .infinityOnly = true},
    {.member = L::Ninja, .name = "lastresortNinja", .pieces = kNinja, .lines = kDiagonal, .reach = 4,
     .infinityOnly = true},
    {.member = L::Ghost, .name = "lastresortGhost", .pieces = kGhost, .lines = kStraight, .reach = 4,
     .infinityOnly = true},
    {.member = L::Queen1, .name = "lastresortQueen1", .pieces = kQueens, .lines = kStraight, .reach = 7},
    {.member = L::Queen2, .name = "lastresortQueen2", .pieces = kQueens, .lines = kDiagonal, .reach = 7},
    {.member = L::Genie1, .name = "lastresortGenie1", .pieces = kGenieSlots, .lines = kStraight, .reach = 4,
     .infinityOnly = true},
    {.member = L::Genie2, .name = "lastresortGenie2", .pieces = kGenieSlots, .lines = kDiagonal, .reach = 4,
     .infinityOnly = true},
};

// The words of the threatened kinds, in value order: the chain orders. A
// word's safety chain is its kind's exposure test, then those of the kinds
// before it back to the king's; a member knows the words of the kinds more
// valuable than its own.
constexpr auto& kInfinityWords = orders::kInfinityChainOrder;
constexpr auto& kClassicWords = orders::kClassicChainOrder;

// The table is indexed by the member.
constexpr bool inMemberOrder() {
    for (size_t i = 0; i < std::size(kMembers); ++i)
        if (static_cast<size_t>(kMembers[i].member) != i) return false;
    return true;
}
static_assert(inMemberOrder());

const Member& memberRow(Lastresort m) { return kMembers[static_cast<size_t>(m)]; }

// Whether a candidate position leaves a piece of a chosen word's chain
// capturable: the chains of the words in `chosen` (positions in `words`),
// each test while no danger is found.
bool endangers(Computer& k, std::span<const Kind> words, std::span<const bool> chosen) {
    for (size_t w = 0; w < words.size(); ++w) {
        if (!chosen[w]) continue;
        for (size_t t = w + 1; t-- > 0;)
            if (exposed(k, words[t])) return true;
    }
    return false;
}

}  // namespace

std::span<const LastresortName> lastresortNames(const Profile& p) {
    static const auto names = [](bool infinity) {
        std::vector<LastresortName> out;
        for (const Member& m : kMembers)
            if (infinity || !m.infinityOnly) out.push_back({m.member, m.name});
        return out;
    };
    static const std::vector<LastresortName> infinity = names(true), classic = names(false);
    return p.infinity() ? infinity : classic;
}

bool lastresort(Computer& k, Lastresort member) {
    Controller& c = k.c;
    const Member& m = memberRow(member);
    if (m.infinityOnly && !c.profile.infinity()) return false;
    const std::span<const Kind> words =
        c.profile.infinity() ? std::span<const Kind>(kInfinityWords) : std::span<const Kind>(kClassicWords);
    // The member's words: those before its own kind.
    const size_t known = static_cast<size_t>(std::find(words.begin(), words.end(), m.pieces.kind) - words.begin());
    std::array<bool, std::size(kInfinityWords)> chosen{};
    bool any = false;
    for (size_t w = 0; w < known; ++w) {
        chosen[w] = contains(c.guessWhom, kindWord(words[w]));
        any = any || chosen[w];
    }
    if (!any) return false;

    k.setTurn(Side::Black);
    for (int n = m.pieces.first; n <= m.pieces.last; ++n) {
        const PieceId piece{Side::Black, m.pieces.kind, n};
        for (const Heading& line : m.lines)
            for (int d = 1; d <= m.reach; ++d) {
                const Entry* e = k.entry(piece);
                if (!e || e->alive() != 1 || lockMarked(c, piece)) continue;
                const ball::Cell to{e->row() + d * line.dr, e->col() + d * line.dc};
                if (!ball::onBoard(to)) continue;
                k.load(piece);
                if (!k.tryMove(to)) continue;
                c.movingX = 0;
                c.movingY = 0;
                bool danger;
                {
                    Trial considered(c, piece, to, std::nullopt, Trial::Blockers::Rebuild);
                    k.load(piece);
                    danger = endangers(k, words, std::span<const bool>(chosen.data(), words.size()));
                }
                if (danger) continue;
                k.load(piece);
                if (!k.tryMove(to) || !k.commit()) continue;
                c.alreadyMoved = true;
                return true;
            }
    }
    return false;
}

bool blockStep(Computer& k, Kind threatened, std::span<const Lastresort> members) {
    k.c.guessWhom = std::string(kindWord(threatened));
    for (Lastresort m : members)
        if (lastresort(k, m)) return true;
    return false;
}

}  // namespace orb
