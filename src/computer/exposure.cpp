#include "computer/exposure.h"

namespace orb {

namespace {

using K = Kind;

// The white attacker orders of the exposure tests. In Infinity all four begin
// with the pawns and delegates and end with the bishops, rooks, queens,
// genies and the king; between them stand the knights and the four single
// pieces in an order of each list's own.
constexpr SlotRange kKingOrder[] = {
    {K::Pawn, 1, 14}, {K::Delegate, 1, 9}, {K::Knight, 1, 3}, {K::Jester, 1, 1}, {K::Ghost, 1, 1}, {K::Ninja, 1, 1},
    {K::Matador, 1, 1}, {K::Bishop, 1, 3}, {K::Rook, 1, 4}, {K::Queen, 0, 14}, {K::Genie, 0, 9}, {K::King, 0, 0}};
constexpr SlotRange kGenieOrder[] = {
    {K::Pawn, 1, 14}, {K::Delegate, 1, 9}, {K::Jester, 1, 1}, {K::Ghost, 1, 1}, {K::Ninja, 1, 1}, {K::Matador, 1, 1},
    {K::Knight, 1, 3}, {K::Bishop, 1, 3}, {K::Rook, 1, 4}, {K::Queen, 0, 14}, {K::Genie, 0, 9}, {K::King, 0, 0}};
constexpr SlotRange kQueensOrder[] = {
    {K::Pawn, 1, 14}, {K::Delegate, 1, 9}, {K::Jester, 1, 1}, {K::Ninja, 1, 1}, {K::Matador, 1, 1}, {K::Ghost, 1, 1},
    {K::Knight, 1, 3}, {K::Bishop, 1, 3}, {K::Rook, 1, 4}, {K::Queen, 0, 14}, {K::Genie, 0, 9}, {K::King, 0, 0}};
constexpr SlotRange kRookOrder[] = {
    {K::Pawn, 1, 14}, {K::Delegate, 1, 9}, {K::Jester, 1, 1}, {K::Ninja, 1, 1}, {K::Ghost, 1, 1}, {K::Matador, 1, 1},
    {K::Knight, 1, 3}, {K::Bishop, 1, 3}, {K::Rook, 1, 4}, {K::Queen, 0, 14}, {K::Genie, 0, 9}, {K::King, 0, 0}};
// Classic: its kinds from the least valuable up, for all six tests.
constexpr SlotRange kClassicOrder[] = {{K::Pawn, 1, 14}, {K::Knight, 1, 3}, {K::Bishop, 1, 3},
                                       {K::Rook, 1, 4},  {K::Queen, 0, 14}, {K::King, 0, 0}};

constexpr auto kProtect = &ComputerMarks::protect;

// One exposure test: the black pieces it tests and its attacker order.
struct ExposureRow {
    SlotRange tested;
    std::span<const SlotRange> attackers;
};

constexpr ExposureRow kInfinity[] = {
    {{K::King, 0, 0}, kKingOrder},      {{K::Genie, 1, 9}, kGenieOrder},   {{K::Queen, 0, 14}, kQueensOrder},
    {{K::Ghost, 1, 1}, kGenieOrder},    {{K::Ninja, 1, 1}, kGenieOrder},   {{K::Matador, 1, 1}, kGenieOrder},
    {{K::Rook, 1, 4}, kRookOrder},      {{K::Bishop, 1, 3}, kRookOrder},   {{K::Jester, 1, 1}, kGenieOrder},
    {{K::Knight, 1, 3}, kGenieOrder},   {{K::Pawn, 1, 14}, kRookOrder},    {{K::Delegate, 1, 9}, kRookOrder},
};
constexpr ExposureRow kClassic[] = {
    {{K::King, 0, 0}, kClassicOrder},  {{K::Queen, 0, 14}, kClassicOrder}, {{K::Rook, 1, 4}, kClassicOrder},
    {{K::Bishop, 1, 3}, kClassicOrder}, {{K::Knight, 1, 3}, kClassicOrder}, {{K::Pawn, 1, 14}, kClassicOrder},
};

std::span<const ExposureRow> rows(const Profile& p) {
    if (p.infinity()) return kInfinity;
    return kClassic;
}

}  // namespace

std::span<const Kind> exposureKinds(const Profile& p) {
    static const auto kinds = [](std::span<const ExposureRow> table) {
        std::vector<Kind> out;
        for (const ExposureRow& r : table) out.push_back(r.tested.kind);
        return out;
    };
    static const std::vector<Kind> infinity = kinds(kInfinity), classic = kinds(kClassic);
    return p.infinity() ? infinity : classic;
}

bool exposed(Computer& k, Kind kind) {
    Controller& c = k.c;
    c.isValid = false;
    c.isDanger = false;
    for (const ExposureRow& row : rows(c.profile)) {
        if (row.tested.kind != kind) continue;
        const bool king = kind == K::King;
        const SafetyWalk walk{.attackers = row.attackers,
                              .targets = row.tested,
                              .skip = king ? nullptr : kProtect,
                              .namesSelected3 = !king};
        return safetyWalk(k, walk, [&](const PieceId&, const PieceId&) {
            c.isValid = false;
            c.isDanger = true;
            k.setTurn(Side::Black);
            return Next::Stop;
        });
    }
    return false;
}

}  // namespace orb
