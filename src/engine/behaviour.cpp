/*
 * Runs bound operations by name, at once or, after the scene has set scheduler_ and clock_,
 * through the scheduler.
 */
#include "engine/behaviour.h"

#include "engine/clock.h"

namespace orb {

bool Behaviour::call(std::string_view method) {
    auto it = methods_.find(std::string(method));
    if (it == methods_.end()) return false;
    auto fn = it->second;  // the call may rebind or destroy
    fn();
    return true;
}

void Behaviour::invoke(std::string_view method, double seconds) {
    // The scheduler gets a point in time, not a delay: 2 seconds asked at clock time 10 becomes
    // 12.
    scheduler_->invoke(this, std::string(method), clock_->time() + seconds);
}

void Behaviour::cancelInvoke(std::string_view method) { scheduler_->cancel(this, method); }

}  // namespace orb
