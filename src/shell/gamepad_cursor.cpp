/*
 * Keeps a pointer position whose y grows upward and hands it to the system cursor. Each frame
 * mobit adds the stick's deflection to jumpx and jumpy, while the two typed operations read the
 * text fields into _pos through TryParsePos. Window positions pass through placeInWindow, which
 * turns y over; desktop positions go out as typed.
 */
#include "shell/gamepad_cursor.h"

#include <limits>
#include <string_view>

#include "engine/engine.h"
#include "engine/numbers.h"

namespace orb {

namespace {

// The whole text of a field as a base-10 integer, spaces around it and a
// leading '+' allowed, as a typed number commonly is; a missing field has no number.
bool parseInt(const Object* field, int& out) {
    if (!field || !field->ui) return false;
    std::string_view text = field->ui->text;
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    // The plus goes only when a digit follows: "+7" becomes "7", while "+-7" keeps its sign and is
    // left for parseWhole to judge.
    if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
    // The bounds are those of int, so the cast below cannot lose part of the value.
    auto value = parseWhole(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!value) return false;
    out = static_cast<int>(*value);
    return true;
}

}  // namespace

void CursorControlExample::awake() {
    bind("mobit", [this] { mobit(); });
    bind("SetLocalCursorPos", [this] { SetLocalCursorPos(); });
    bind("SetGlocalCursorPos", [this] { SetGlocalCursorPos(); });
}

void CursorControlExample::start() {
    const bool pad = engine().input().gamepadConnected();
    engine().log().info(pad ? "gamepad cursor: the left stick moves the pointer"
                            : "gamepad cursor: no gamepad connected, the pointer is left where it is");
    jumpx = 960.0f;
    jumpy = 540.0f;
    _pos = {960.0f, 540.0f};
    if (pad) placeInWindow(_pos);
}

void CursorControlExample::mobit() {
    Input& in = engine().input();
    if (!in.gamepadConnected()) return;
    if (in.axis("LstickHor") == 0.0f && in.axis("LstickVert") == 0.0f) return;
    xx = in.axis("LstickHor");
    yy = in.axis("LstickVert");
    jumpx += kStep * xx;
    jumpy -= kStep * yy;
    _pos = {jumpx, jumpy};
    placeInWindow(_pos);
}

bool CursorControlExample::TryParsePos() {
    // x is stored before y is read: if only y fails, _x has already changed but _pos keeps its old
    // point.
    if (!parseInt(_xPos, _x) || !parseInt(_yPos, _y)) return false;
    _pos = {static_cast<float>(_x), static_cast<float>(_y)};
    return true;
}

void CursorControlExample::SetLocalCursorPos() {
    if (TryParsePos()) placeInWindow(_pos);
}

void CursorControlExample::SetGlocalCursorPos() {
    if (TryParsePos()) engine().app().warpCursor(_pos, AppServices::CursorSpace::Desktop);
}

void CursorControlExample::placeInWindow(glm::vec2 point) {
    // The window's pixels run from the top left, y downward.
    const float height = static_cast<float>(engine().screenSize().y);
    // In a window 1080 high, a point at y 300 from the bottom goes to 780 from the top.
    engine().app().warpCursor({point.x, height - point.y}, AppServices::CursorSpace::Window);
}

}  // namespace orb
