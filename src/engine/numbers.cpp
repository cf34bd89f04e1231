/*
 * Turns text into range-checked numbers with std::from_chars, which ignores the locale and skips
 * no blanks. Both parsers first ask whether the whole text was consumed, then whether the value
 * fits, and send each refusal through one helper that fills the optional reason. numberError joins
 * such a reason to a label.
 */
#include "engine/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace orb {

namespace {

std::string shown(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

template <class T>
std::optional<T> refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<long long> parseWhole(std::string_view text, long long lo, long long hi, std::string* why) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    const bool whole = !text.empty() && end == text.data() + text.size();
    // On overflow from_chars still moves end past the digits, so thirty nines in a row get the
    // range message below, while "12x" stops at the x and is refused without a reason.
    if (!whole || (ec != std::errc() && ec != std::errc::result_out_of_range)) return refuse<long long>(why, "");
    if (ec == std::errc::result_out_of_range || v < lo || v > hi)
        return refuse<long long>(why, "out of range: " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

std::optional<double> parseDecimal(std::string_view text, double lo, double hi, std::string* why) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    const bool whole = !text.empty() && end == text.data() + text.size();
    if (!whole || (ec != std::errc() && ec != std::errc::result_out_of_range)) return refuse<double>(why, "");
    // from_chars accepts "nan", which compares false with both bounds and would pass the range
    // test.
    if (ec == std::errc() && !std::isfinite(v)) return refuse<double>(why, "not finite");
    if (ec == std::errc::result_out_of_range || v < lo || v > hi)
        return refuse<double>(why, "out of range: " + shown(lo) + " to " + shown(hi));
    return v;
}

std::string numberError(std::string_view label, std::string_view text, const std::string& why) {
    std::string out = std::string(label) + ": " + std::string(text);
    if (!why.empty()) out += " (" + why + ")";
    return out;
}

}  // namespace orb
