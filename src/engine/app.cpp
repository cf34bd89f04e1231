/*
 * Hands web addresses to xdg-open and cursor requests to the callbacks that the window front end
 * sets. With launch_ off, openUrl only records an accepted address, and warpCursor reports success
 * even when no callback placed the cursor. Process ids of started handlers stay in children_ until
 * a later openUrl that launches reaps them.
 */
#include "engine/app.h"

#include <cmath>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/log.h"

extern char** environ;

namespace orb {

bool AppServices::openUrl(const std::string& url) {
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    bool clean = url.find_first_of(" \t\r\n\"'`$\\") == std::string::npos;
    if (!web || !clean) {
        log_.warn("refused to open address \"" + url + "\"");
        return false;
    }
    // Recorded before the launch, so openedUrls also lists an address whose handler fails to
    // start.
    opened_.push_back(url);
    if (!launch_) {
        log_.info("address recorded, not opened: " + url);
        return true;
    }
    // Handlers started earlier that have finished are reaped now, so none is left a zombie.
    std::erase_if(children_, [](int child) {
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the handler still runs, which keeps it; its id once
        // reaped, or -1 on error, drops the entry.
        return waitpid(child, &status, WNOHANG) != 0;
    });
    std::string prog = "xdg-open";
    std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        log_.warn("could not start xdg-open for \"" + url + "\"");
        return false;
    }
    children_.push_back(pid);
    log_.info("opening address " + url);
    return true;
}

void AppServices::setCursorVisible(bool visible) {
    if (onCursorVisible) onCursorVisible(visible);
}

namespace {
std::string point(glm::vec2 p) {
    // Halves round away from zero, so 12.5 prints as 13.
    return std::to_string(static_cast<int>(std::lround(p.x))) + " " + std::to_string(static_cast<int>(std::lround(p.y)));
}
}  // namespace

bool AppServices::warpCursor(glm::vec2 pixels, CursorSpace space) {
    const bool window = space == CursorSpace::Window;
    const std::function<bool(glm::vec2)>& place = window ? onWarpCursor : onWarpCursorGlobal;
    if (!launch_) log_.info(std::string("cursor placed at ") + (window ? "window" : "desktop") + " pixel " + point(pixels));
    if (place && place(pixels)) return true;
    if (!launch_) return true;
    log_.warn(std::string("cannot place the system cursor ") + (window ? "in the window" : "on the desktop") + " here");
    return false;
}

}  // namespace orb
