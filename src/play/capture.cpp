#include "play/capture.h"

#include "board/looks.h"

namespace orb {

namespace {

// The capture order of a side: neither the census order nor the value order.
const std::vector<std::pair<Kind, std::pair<int, int>>>& captureOrder(const Profile& p) {
    static const std::vector<std::pair<Kind, std::pair<int, int>>> infinity = {
        {Kind::Pawn, {1, 14}},  {Kind::Delegate, {1, 9}}, {Kind::Rook, {1, 4}},  {Kind::Bishop, {1, 3}},
        {Kind::Knight, {1, 3}}, {Kind::Queen, {0, 14}},   {Kind::Genie, {1, 9}}, {Kind::Ghost, {1, 1}},
        {Kind::Ninja, {1, 1}},  {Kind::Jester, {1, 1}},   {Kind::Matador, {1, 1}}, {Kind::King, {0, 0}}};
    static const std::vector<std::pair<Kind, std::pair<int, int>>> classic = {
        {Kind::Pawn, {1, 14}},  {Kind::Rook, {1, 4}},   {Kind::Bishop, {1, 3}},
        {Kind::Knight, {1, 3}}, {Kind::Queen, {0, 14}}, {Kind::King, {0, 0}}};
    return p.infinity() ? infinity : classic;
}

}  // namespace

void killenemy(Controller& c) {
    for (Side s : kSides) {
        if (c.turncolor == sideWord(s)) continue;
        for (const auto& [kind, range] : captureOrder(c.profile))
            for (int n = range.first; n <= range.second; ++n) {
                PieceId id{s, kind, n};
                Entry* e = c.registry.at(id);
                if (!e || e->row() != c.tryPositionX || e->col() != c.tryPositionY) continue;
                e->set(0, 0, 0);
                setPivotPosition(c, pivotName(c.profile, id), c.profile.parkPosition);
                if (kind == Kind::King) {
                    bool& alive = s == Side::White ? c.whitealive : c.blackalive;
                    c.setSynced(alive, false, s == Side::White ? sync::whitealive : sync::blackalive);
                }
                c.setSynced(c.killed, 1, sync::killed);
            }
    }
}

}  // namespace orb
