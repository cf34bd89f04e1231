#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orb {

class Behaviour;
class Log;

// Delayed calls by name and waiting routines. A call scheduled for time T
// runs in the first frame whose time is at or after T.
class Scheduler {
public:
    struct Pending {
        Behaviour* target;
        std::string name;
        double due;
        uint64_t seq;
    };
    // A routine step returns the seconds to wait before its next step, or
    // nothing when it has finished.
    using RoutineStep = std::function<std::optional<double>()>;

    explicit Scheduler(Log& log) : log_(log) {}

    void invoke(Behaviour* target, std::string name, double due);
    void cancel(Behaviour* target, std::string_view name);
    void cancelAll(Behaviour* target);
    bool isPending(Behaviour* target, std::string_view name) const;

    // Starts a routine: its first step runs in the first frame at or after `due`.
    void startRoutine(Behaviour* owner, RoutineStep step, double due);

    // Runs everything due at `now`, in order of due time, then of scheduling.
    void runDue(double now);

    const std::vector<Pending>& pending() const { return pending_; }

private:
    struct Routine {
        Behaviour* owner;
        RoutineStep step;
        double due;
    };
    Log& log_;
    std::vector<Pending> pending_;
    std::vector<Routine> routines_;
    uint64_t seq_ = 0;
};

}  // namespace orb
