#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace orb {

class Log;

// Application services: quit, web links, the system cursor.
class AppServices {
public:
    explicit AppServices(Log& log) : log_(log) {}

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens an http(s) address with the desktop's handler (xdg-open, started
    // with an argument vector, never through a shell). Other schemes are refused.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }
    // Headless and scripted runs record addresses instead of opening them,
    // and write each placing of the cursor to the log.
    void setLaunchEnabled(bool on) { launch_ = on; }

    void setCursorVisible(bool visible);
    // Places the system cursor at a point of the window (drawable pixels from
    // the top left) or of the desktop (screen pixels from the top left); false,
    // and a line in the log, where the platform cannot.
    enum class CursorSpace { Window, Desktop };
    bool warpCursor(glm::vec2 pixels, CursorSpace space);

    // Set by the window front end.
    std::function<void(bool)> onCursorVisible;
    std::function<bool(glm::vec2)> onWarpCursor;
    std::function<bool(glm::vec2)> onWarpCursorGlobal;

private:
    Log& log_;
    bool quitRequested_ = false;
    bool launch_ = true;
    std::vector<std::string> opened_;
    std::vector<int> children_;  // handlers started and not yet reaped
};

}  // namespace orb
