/*
 * Turns sides and kinds into lowercase words and back, and tests a piece's number by its leading
 * digits. A kind's word is found by its enum value, so the table must keep the order of Kind.
 */
#include "board/pieces.h"

namespace orb {

namespace {
constexpr std::array<std::string_view, kKindCount> kWords{"queen", "pawn",  "rook",    "bishop", "knight",   "ghost",
                                                          "ninja", "jester", "matador", "king",  "delegate", "genie"};
}

std::string_view sideWord(Side s) { return s == Side::White ? "white" : "black"; }

std::optional<Side> sideFromWord(std::string_view word) {
    for (Side s : kSides)
        if (sideWord(s) == word) return s;
    return std::nullopt;
}

std::string_view kindWord(Kind k) { return kWords[static_cast<size_t>(k)]; }

std::optional<Kind> kindFromWord(std::string_view word) {
    for (size_t i = 0; i < kWords.size(); ++i)
        if (kWords[i] == word) return static_cast<Kind>(i);
    return std::nullopt;
}

bool namedBy(const std::optional<PieceId>& named, Kind kind, int n) {
    if (!named || named->kind != kind || n < 0 || named->n < n) return false;
    auto digits = [](int v) {
        int d = 1;
        for (; v >= 10; v /= 10) ++d;
        return d;
    };
    int m = named->n;
    // Cuts m to the length of n: piece 12 asked for 1 loses one digit and matches, asked for 2 it
    // doesn't.
    for (int extra = digits(m) - digits(n); extra > 0; --extra) m /= 10;
    return m == n;
}

}  // namespace orb
