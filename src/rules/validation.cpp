#include "rules/validation.h"

namespace orb {

void rangeValid(Controller&) {}

void checkspot(Controller& c) {
    (void)c;
}

}  // namespace orb
