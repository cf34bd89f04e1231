#pragma once

#include <functional>
#include <span>
#include <string>

#include "computer/computer.h"

namespace orb {

// An operation of the computer that is called by its name: by a delayed call
// (no arguments) or by the headless driver's `call`, with integer arguments.
// It runs on the Computer in the game; all but setComputerCurrent,
// executeComp and the turns' keeping of the person's selection work on its
// parts alone.
struct Operation {
    std::string name;
    int arity;
    std::function<void(Computer& k, std::span<const int> args)> run;
};

// The computer's operations of a controller: those of its rule set in the
// four offline controllers, none online.
std::span<const Operation> computerOperations(const Profile& p);

}  // namespace orb
