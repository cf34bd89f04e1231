#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace orb {

namespace ball {
// A cell of the ball by its row and column (rules/ball.h has the geometry).
struct Cell {
    int row = 0;
    int col = 0;
    friend constexpr bool operator==(Cell, Cell) = default;
};
}  // namespace ball

// A set of board cells, one bit a cell. Cells are numbered row by row from
// (1, 1) = 0 to (12, 24) = 287, so that ascending numbers are the scans'
// ascending order.
class CellBits {
public:
    static constexpr int kRows = 12, kColumns = 24;
    static constexpr int kCells = kRows * kColumns;
    static constexpr bool onBoard(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kColumns; }
    static constexpr int number(int row, int col) { return (row - 1) * kColumns + col - 1; }
    static constexpr int rowOf(int n) { return n / kColumns + 1; }
    static constexpr int colOf(int n) { return n % kColumns + 1; }

    constexpr void set(int n) { words_[static_cast<size_t>(n >> 6)] |= uint64_t{1} << (n & 63); }
    constexpr bool test(int n) const { return ((words_[static_cast<size_t>(n >> 6)] >> (n & 63)) & 1u) != 0; }
    // Cells off the board are never held.
    constexpr void add(int row, int col) {
        if (onBoard(row, col)) set(number(row, col));
    }
    constexpr bool holds(int row, int col) const { return onBoard(row, col) && test(number(row, col)); }

    constexpr CellBits& operator|=(const CellBits& o) {
        for (size_t i = 0; i < words_.size(); ++i) words_[i] |= o.words_[i];
        return *this;
    }
    friend constexpr bool operator==(const CellBits&, const CellBits&) = default;

    // Calls f(number) for every cell of the set, in ascending or descending
    // order, while f returns true; false when f stopped it.
    template <class F>
    bool each(bool descending, F&& f) const {
        if (!descending) {
            for (size_t i = 0; i < words_.size(); ++i)
                for (uint64_t w = words_[i]; w; w &= w - 1)
                    if (!f(static_cast<int>(i * 64) + std::countr_zero(w))) return false;
            return true;
        }
        for (size_t i = words_.size(); i-- > 0;)
            for (uint64_t w = words_[i]; w;) {
                int top = 63 - std::countl_zero(w);
                w &= ~(uint64_t{1} << top);
                if (!f(static_cast<int>(i * 64) + top)) return false;
            }
        return true;
    }

private:
    std::array<uint64_t, 5> words_{};
};

}  // namespace orb
