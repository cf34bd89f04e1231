#include "engine/scheduler.h"

#include <algorithm>

#include "engine/log.h"

namespace orb {

namespace {
// Frame times are sums of frame lengths; a call due "at" a frame must not slip
// to the next one through rounding.
constexpr double kEpsilon = 1e-9;
}  // namespace

void Scheduler::invoke(CallTarget* target, std::string name, double due) {
    pending_.push_back({target, std::move(name), due, seq_++});
}

void Scheduler::cancel(CallTarget* target, std::string_view name) {
    std::erase_if(pending_, [&](const Pending& p) { return p.target == target && p.name == name; });
}

void Scheduler::cancelAll(CallTarget* target) {
    std::erase_if(pending_, [&](const Pending& p) { return p.target == target; });
    std::erase_if(routines_, [&](const Routine& r) { return r.owner == target; });
}

bool Scheduler::isPending(CallTarget* target, std::string_view name) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Pending& p) { return p.target == target && p.name == name; });
}

void Scheduler::startRoutine(CallTarget* owner, RoutineStep step, double due) {
    routines_.push_back({owner, std::move(step), due});
}

void Scheduler::runDue(double now) {
    // A call may schedule or cancel others, so pick the next due call afresh each time.
    for (;;) {
        auto best = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->due > now + kEpsilon) continue;
            if (best == pending_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq))
                best = it;
        }
        if (best == pending_.end()) break;
        Pending call = *best;
        pending_.erase(best);
        if (!call.target->call(call.name))
            log_.once("no-operation:" + call.name, LogLevel::Warning,
                      "delayed call \"" + call.name + "\" found no operation");
    }
    for (size_t i = 0; i < routines_.size();) {
        if (routines_[i].due > now + kEpsilon) {
            ++i;
            continue;
        }
        auto step = routines_[i].step;  // the step may start further routines
        std::optional<double> wait = step();
        if (wait) {
            routines_[i].due = now + *wait;
            ++i;
        } else {
            routines_.erase(routines_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace orb
