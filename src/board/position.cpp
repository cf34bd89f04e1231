#include "board/position.h"

namespace orb {

Position::Position(const Profile& p) : profile(p), registry(p) {}

}  // namespace orb
