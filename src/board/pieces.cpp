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

}  // namespace orb
