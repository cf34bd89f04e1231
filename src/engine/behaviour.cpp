#include "engine/behaviour.h"

#include "engine/engine.h"

namespace orb {

bool Behaviour::call(std::string_view method) {
    auto it = methods_.find(std::string(method));
    if (it == methods_.end()) return false;
    auto fn = it->second;  // the call may rebind or destroy
    fn();
    return true;
}

void Behaviour::invoke(std::string_view method, double seconds) {
    engine_->scheduler().invoke(this, std::string(method), engine_->clock().time() + seconds);
}

void Behaviour::cancelInvoke(std::string_view method) { engine_->scheduler().cancel(this, method); }

}  // namespace orb
