#include "board/cell_names.h"

#include <algorithm>
#include <charconv>

#include "engine/numbers.h"

namespace orb {

std::string cellName(int row, int col) {
    // Written digit by digit: the highlighting names every cell it lights.
    char text[32] = "row";
    char* end = std::to_chars(text + 3, text + 16, row).ptr;
    end = std::copy_n("col", 3, end);
    end = std::to_chars(end, text + sizeof text, col).ptr;
    return std::string(text, end);
}

std::optional<ball::Cell> cellFromName(std::string_view name) {
    // "row<r>col<c>", each number as cellName writes it: digits without a leading zero.
    auto number = [](std::string_view text, int hi) -> std::optional<int> {
        auto v = !text.empty() && text[0] != '0' ? parseWhole(text, 1, hi) : std::nullopt;
        return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
    };
    const size_t col = name.find("col");
    if (!name.starts_with("row") || col == std::string_view::npos) return std::nullopt;
    auto row = number(name.substr(3, col - 3), 12), column = number(name.substr(col + 3), 24);
    if (!row || !column) return std::nullopt;
    return ball::Cell{*row, *column};
}

}  // namespace orb
