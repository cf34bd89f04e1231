#include "rules/kinds.h"

namespace orb {

namespace {

using ball::Atom;
constexpr MoveAtom kNone{Atom::Orthogonal, 0, Modality::Any};

constexpr MoveAtom any(Atom a, int reach) { return {a, reach, Modality::Any}; }

// The genie holds the words of two validator blocks ("genie" follows "ninja"
// and comes before "ghost"); as one kind it moves as both, straight and
// diagonally.
constexpr std::array<KindRules, 12> kKindRules{{
    {Kind::Pawn, "pawn", {{{Atom::Orthogonal, 1, Modality::Quiet}, {Atom::Diagonal, 1, Modality::Capture}}}, 2,
     PathRule::Free, CaptureList::SideSlots, false, Ends::Always},
    {Kind::Delegate, "delegate", {{{Atom::Diagonal, 1, Modality::Quiet}, {Atom::Orthogonal, 1, Modality::Capture}}},
     2, PathRule::Free, CaptureList::BoardPieces, false, Ends::Always},
    {Kind::Rook, "rook", {{any(Atom::Orthogonal, 7), kNone}}, 1, PathRule::Clear, CaptureList::None, true,
     Ends::WhenPoleRefused},
    {Kind::Bishop, "bishop", {{any(Atom::Diagonal, 7), kNone}}, 1, PathRule::Clear, CaptureList::None, false,
     Ends::Always},
    {Kind::Matador, "matador", {{any(Atom::Orthogonal, 2), any(Atom::Diagonal, 2)}}, 2, PathRule::Clear,
     CaptureList::None, false, Ends::WhenValidOffStraightPole},
    {Kind::Ninja, "ninja", {{any(Atom::Diagonal, 4), kNone}}, 1, PathRule::PassOver, CaptureList::None, true,
     Ends::WhenPoleRefused},
    {Kind::Genie, "genie", {{any(Atom::Diagonal, 4), any(Atom::Orthogonal, 4)}}, 2, PathRule::PassOver,
     CaptureList::None, true, Ends::WhenPoleRefused},
    {Kind::Knight, "knight", {{any(Atom::Knight, 1), kNone}}, 1, PathRule::Free, CaptureList::None, false,
     Ends::WhenValid},
    {Kind::Jester, "jester", {{any(Atom::Camel, 1), kNone}}, 1, PathRule::Free, CaptureList::None, false,
     Ends::WhenValidOverPole},
    // The queen's block runs on to the end in the online Classic controller.
    {Kind::Queen, "queen", {{any(Atom::Orthogonal, 7), any(Atom::Diagonal, 7)}}, 2, PathRule::Clear,
     CaptureList::None, false, Ends::Never},
    {Kind::King, "king", {{any(Atom::Orthogonal, 1), any(Atom::Diagonal, 1)}}, 2, PathRule::Free,
     CaptureList::None, false, Ends::WhenValidOffPole},
    {Kind::Ghost, "ghost", {{any(Atom::Orthogonal, 4), kNone}}, 1, PathRule::PassOver, CaptureList::None, true,
     Ends::WhenPoleRefused},
}};

}  // namespace

std::span<const KindRules> kindTable() { return kKindRules; }

const KindRules* kindOfKey(std::string_view key) {
    for (const KindRules& k : kKindRules)
        if (key.find(k.word) != std::string_view::npos) return &k;
    return nullptr;
}

}  // namespace orb
