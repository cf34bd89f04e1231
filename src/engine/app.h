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
    // Headless runs record addresses instead of opening them.
    void setLaunchEnabled(bool on) { launch_ = on; }

    void setCursorVisible(bool visible);
    bool cursorVisible() const { return cursorVisible_; }
    // Places the system cursor at a window point; false where the platform cannot.
    bool warpCursor(glm::vec2 pixels);

    // Set by the window front end.
    std::function<void(bool)> onCursorVisible;
    std::function<bool(glm::vec2)> onWarpCursor;

private:
    Log& log_;
    bool quitRequested_ = false;
    bool launch_ = true;
    bool cursorVisible_ = true;
    std::vector<std::string> opened_;
};

}  // namespace orb
