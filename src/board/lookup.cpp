/*
 * Finds the pieces a name stands for by testing which known piece texts it contains. build lays
 * the tests out in ordered groups, steps keeps the result per profile and chain, and walkChain
 * runs a name through it. One piece's text can sit inside another's name, so the order of the
 * tests and the exclusive groups decide what is found, and a caller such as lookUp lets the last
 * match win.
 */
#include "board/lookup.h"

#include <map>
#include <string>

#include "board/piece_sets.h"

namespace orb {

namespace {

struct Test {
    std::string text;
    PieceId id;
};

// A run of tests: independent (each may match) or exclusive (the first match ends the walk).
struct Group {
    bool exclusive;
    std::vector<Test> tests;
};

using ChainSteps = std::vector<Group>;

ChainSteps build(const Profile& p, Chain chain) {
    const bool objectNames = chain == Chain::Enemy;
    const bool numberedSingles = chain == Chain::Selection && p.numberedSingles;
    ChainSteps steps;
    for (Side s : kSides) {
        const std::string side = std::string(sideWord(s)) + (objectNames ? "_" : "");
        auto text = [&](Kind k) { return side + std::string(kindWord(k)); };
        auto numbered = [&](Kind k, int n) { return text(k) + std::to_string(n); };
        // The reference points into the newest group, and adding another may move them all, so a
        // group has to be filled before the next is opened.
        auto group = [&](bool exclusive) -> std::vector<Test>& {
            steps.push_back({exclusive, {}});
            return steps.back().tests;
        };
        auto range = [&](std::vector<Test>& g, const SlotRange& r) {
            for (int n : r) g.push_back({numbered(r.kind, n), {s, r.kind, n}});
        };
        auto queens = [&](std::vector<Test>& g) {
            // Queen 1 stands last because its text begins those of queens 10 to 14; placed first
            // in an exclusive group, it would end the walk for queen 12.
            for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1}) g.push_back({numbered(Kind::Queen, n), {s, Kind::Queen, n}});
        };
        auto singles = [&](std::vector<Test>& g) {
            for (Kind k : {Kind::Ghost, Kind::Ninja, Kind::Jester, Kind::Matador})
                g.push_back({text(k) + (numberedSingles ? "1" : ""), {s, k, 1}});
        };
        auto pieces = [&](std::vector<Test>& g) {
            for (const SlotRange& r : {sets::kDelegates, sets::kRooks, sets::kBishops, sets::kKnights}) range(g, r);
            singles(g);
        };
        // This text is part of a numbered queen's name, so its test has to follow their exclusive
        // group, which ends the walk before reaching it.
        Test bareQueen{text(Kind::Queen), {s, Kind::Queen, 0}};
        Test king{text(Kind::King), {s, Kind::King, 0}};

        if (chain == Chain::Enemy) {
            // Pawns 1..14 ascending, so the longer name overwrites pawn 1.
            auto& first = group(false);
            range(first, sets::kPawns);
            pieces(first);
            auto& promoted = group(true);
            queens(promoted);
            range(promoted, sets::kGenies);
            group(false) = {bareQueen, king};
            continue;
        }
        // Pawns 10..14 before pawn 1, which their keys contain.
        range(group(false), {Kind::Pawn, 2, 9});
        range(group(true), {Kind::Pawn, 10, 14});
        auto& middle = group(false);
        middle.push_back({numbered(Kind::Pawn, 1), {s, Kind::Pawn, 1}});
        pieces(middle);
        if (chain == Chain::Selection) middle.push_back(king);
        queens(group(true));
        auto& last = group(false);
        if (chain == Chain::Selection) {
            last.push_back(bareQueen);
            range(last, sets::kGenies);
        } else {
            range(last, sets::kGenies);
            last.push_back(bareQueen);
            last.push_back(king);
        }
    }
    return steps;
}

// Lists are kept by the profile's address, so its numberedSingles must not change once a chain has
// been walked.
const ChainSteps& steps(const Profile& p, Chain chain) {
    static std::map<std::pair<const Profile*, Chain>, ChainSteps> cache;
    auto key = std::make_pair(&p, chain);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, build(p, chain)).first;
    return it->second;
}

}  // namespace

std::vector<PieceId> walkChain(const Profile& p, Chain chain, std::string_view name, bool* ended) {
    std::vector<PieceId> out;
    if (ended) *ended = false;
    for (const Group& g : steps(p, chain)) {
        for (const Test& t : g.tests) {
            if (name.find(t.text) == std::string_view::npos) continue;
            out.push_back(t.id);
            // The match is already in the list and becomes its last; the groups still to come, a
            // later side's included, are skipped.
            if (g.exclusive) {
                if (ended) *ended = true;
                return out;
            }
        }
    }
    return out;
}

}  // namespace orb
