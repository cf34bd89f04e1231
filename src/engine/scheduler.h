#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

// What a delayed call or a routine belongs to: something whose operations
// run by name (a behaviour).
class CallTarget {
public:
    // Runs the operation of that name; false when it has none.
    virtual bool call(std::string_view method) = 0;

protected:
    ~CallTarget() = default;
};
class Log;

// Delayed calls by name and waiting routines. A call scheduled for time T
// runs in the first frame whose time is at or after T.
class Scheduler {
public:
    struct Pending {
        CallTarget* target;
        std::string name;
        double due;
        uint64_t seq;
    };
    // A routine step returns the seconds to wait before its next step, or
    // nothing when it has finished.
    using RoutineStep = std::function<std::optional<double>()>;

    explicit Scheduler(Log& log) : log_(log) {}

    void invoke(CallTarget* target, std::string name, double due);
    void cancel(CallTarget* target, std::string_view name);
    void cancelAll(CallTarget* target);
    bool isPending(CallTarget* target, std::string_view name) const;

    // Starts a routine: its first step runs in the first frame at or after `due`.
    void startRoutine(CallTarget* owner, RoutineStep step, double due);

    // Runs everything due at `now`, in order of due time, then of scheduling.
    void runDue(double now);

    const std::vector<Pending>& pending() const { return pending_; }

private:
    struct Routine {
        CallTarget* owner;
        RoutineStep step;
        double due;
    };
    Log& log_;
    std::vector<Pending> pending_;
    std::vector<Routine> routines_;
    uint64_t seq_ = 0;
};

}  // namespace orb
