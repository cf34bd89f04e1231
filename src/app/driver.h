#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace orb {

class Engine;
class ModeController;

// The headless driver: reads commands one a line and prints what they ask for.
class Driver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    Driver(Engine& engine, std::ostream& out);
    // Runs every line; the exit status: 0, or 2 when any line failed.
    int run(std::istream& in);
    // Runs one line; false when it failed (the error is printed).
    bool execute(const std::string& line, int lineNo);

private:
    using Args = std::vector<std::string>;
    std::optional<std::string> dispatch(const std::string& cmd, const Args& args, const std::string& rest);
    ModeController* controller();
    void frames(long n);

    std::optional<std::string> tap(const std::string& name);
    std::optional<std::string> press(const std::string& name);
    std::optional<std::string> placeFixture(const Args& args);
    std::optional<std::string> takeFixture(const std::string& key);
    std::optional<std::string> clearFixture();
    std::optional<std::string> check(const std::string& piece, const std::string& cell);
    std::optional<std::string> object(const std::string& name);
    std::optional<std::string> label(const std::string& name);

    Engine& engine_;
    std::ostream& out_;
};

}  // namespace orb
