#include "computer/block_search.h"

#include <algorithm>
#include <array>

#include "computer/exposure.h"
#include "computer/locks.h"
#include "computer/orders.h"

namespace orb {

namespace {

using K = Kind;
using L = Lastresort;

using orders::kKnightLeaps;
using orders::Offset;

// The candidates' lines. Plain additions: no column seam, no pole.
constexpr Offset kStraight[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr Offset kDiagonal[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr Offset kJesterLeaps[] = {{1, 3}, {1, -3}, {-1, 3}, {-1, -3}, {3, 1}, {3, -1}, {-3, 1}, {-3, -1}};

// A member: its pieces, and its candidates, each line of `lines` at the
// distances 1 to `reach`, nearest first.
struct Member {
    Lastresort member;
    std::string_view name;
    SlotRange pieces;
    std::span<const Offset> lines;
    int reach;
    bool infinityOnly;
};

constexpr Member kMembers[] = {
    {L::Pawn, "lastresortPawn", {K::Pawn, 1, 14}, kStraight, 1, false},
    {L::Delegate, "lastresortDelegate", {K::Delegate, 1, 9}, kDiagonal, 1, true},
    {L::Knight, "lastresortKnight", {K::Knight, 1, 3}, kKnightLeaps, 1, false},
    {L::Jester, "lastresortJester", {K::Jester, 1, 1}, kJesterLeaps, 1, true},
    {L::Bishop, "lastresortBishop", {K::Bishop, 1, 3}, kDiagonal, 7, false},
    {L::Rook, "lastresortRook", {K::Rook, 1, 4}, kStraight, 7, false},
    {L::Matador, "lastresortMatador", {K::Matador, 1, 1}, kStraight, 2, true},
    {L::Ninja, "lastresortNinja", {K::Ninja, 1, 1}, kDiagonal, 4, true},
    {L::Ghost, "lastresortGhost", {K::Ghost, 1, 1}, kStraight, 4, true},
    {L::Queen1, "lastresortQueen1", {K::Queen, 0, 14}, kStraight, 7, false},
    {L::Queen2, "lastresortQueen2", {K::Queen, 0, 14}, kDiagonal, 7, false},
    {L::Genie1, "lastresortGenie1", {K::Genie, 0, 9}, kStraight, 4, true},
    {L::Genie2, "lastresortGenie2", {K::Genie, 0, 9}, kDiagonal, 4, true},
};

// The words of the threatened kinds, in value order. A word's safety chain
// is its kind's exposure test, then those of the kinds before it back to the
// king's; a member knows the words of the kinds more valuable than its own.
constexpr Kind kInfinityWords[] = {K::King, K::Genie, K::Queen,  K::Ghost,  K::Ninja,
                                   K::Matador, K::Rook, K::Bishop, K::Jester, K::Knight};
constexpr Kind kClassicWords[] = {K::King, K::Queen, K::Rook, K::Bishop, K::Knight};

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
        for (const Offset& line : m.lines)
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
