#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orb {

enum class Side : uint8_t { White, Black };
inline constexpr std::array<Side, 2> kSides{Side::White, Side::Black};

// Piece kinds, in the registry's declaration order.
enum class Kind : uint8_t { Queen, Pawn, Rook, Bishop, Knight, Ghost, Ninja, Jester, Matador, King, Delegate, Genie };
inline constexpr int kKindCount = 12;
inline constexpr std::array<Kind, kKindCount> kKinds{Kind::Queen,  Kind::Pawn,   Kind::Rook,    Kind::Bishop,
                                                     Kind::Knight, Kind::Ghost,  Kind::Ninja,   Kind::Jester,
                                                     Kind::Matador, Kind::King,  Kind::Delegate, Kind::Genie};

// The substring tests by which names are recognised (case-sensitive).
inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string_view sideWord(Side s);  // "white" / "black"
// The side a word names: "white" or "black" exactly, else none.
std::optional<Side> sideFromWord(std::string_view word);
std::string_view kindWord(Kind k);  // "pawn", "queen", ...
std::optional<Kind> kindFromWord(std::string_view word);
inline Side otherSide(Side s) { return s == Side::White ? Side::Black : Side::White; }
// Side codes of `thisturn` and `whoami`: 1 white, 2 black.
inline int sideCode(Side s) { return s == Side::White ? 1 : 2; }
inline bool isSideCode(int v) { return v == 1 || v == 2; }
// The side a code names; none for any other number.
inline std::optional<Side> sideOfCode(int v) {
    if (!isSideCode(v)) return std::nullopt;
    return v == 1 ? Side::White : Side::Black;
}

// One piece entry: alive flag, row, column.
struct Entry {
    std::array<int32_t, 3> v{0, 0, 0};
    int32_t& alive() { return v[0]; }
    int32_t& row() { return v[1]; }
    int32_t& col() { return v[2]; }
    int32_t alive() const { return v[0]; }
    int32_t row() const { return v[1]; }
    int32_t col() const { return v[2]; }
    void set(int32_t a, int32_t r, int32_t c) { v = {a, r, c}; }
    friend bool operator==(const Entry&, const Entry&) = default;
};

// A piece: side, kind and its number within the kind (0 for the starting
// queen and for the king).
struct PieceId {
    Side side = Side::White;
    Kind kind = Kind::Pawn;
    int n = 0;
    friend bool operator==(const PieceId&, const PieceId&) = default;
};

// Whether the piece's object name holds the kind's word followed by the
// number n, as a substring test over the name finds it: "pawn1" is in
// "black_pawn12". In numbers: the piece is of that kind and the decimal
// digits of n begin those of its number. (No kind's word is part of another
// kind's name.) Meant for numbered names: the king's name, and the starting
// queen's where the controller leaves it unnumbered, hold no number.
bool namedBy(const std::optional<PieceId>& named, Kind kind, int n);

}  // namespace orb
