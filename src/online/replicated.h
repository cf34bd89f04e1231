#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/net/wire.h"

namespace orb::online {

inline constexpr int kSyncedCount = 10;
inline constexpr uint32_t kSyncedMask = (1u << kSyncedCount) - 1;

// The values of the ten fields, as they travel.
struct Synced {
    bool whitealive = true, blackalive = true;
    int thisturn = 0;
    std::string selectedX;  // empty: no move broadcast yet (sent as the count 0)
    glm::vec3 MoveX{0.0f};
    int allPosX = 0, allPosY = 0, killed = 0, WorldTurn = 0, opponent = 0;
};

// The ten fields the host replicates to the client. The change bit of each
// is its place in this order: 0x1 for `whitealive` up to 0x200 for `opponent`.
inline constexpr auto kSyncedMembers =
    std::make_tuple(&Synced::whitealive, &Synced::blackalive, &Synced::thisturn, &Synced::selectedX, &Synced::MoveX,
                    &Synced::allPosX, &Synced::allPosY, &Synced::killed, &Synced::WorldTurn, &Synced::opponent);

// The state writer. First state: all ten values in order, no mask. Update:
// the mask as a packed integer, then the value of every field whose bit is
// set; with no bit set, the mask alone and false ("nothing written").
bool writeSynced(NetWriter& w, const Synced& values, uint32_t mask, bool initial);

// The state reader: stores what it reads into `values` and returns the bits
// of the fields it read (all ten for a first state). Mask bits above the ten
// are ignored. Malformed bytes leave the reader failed.
uint32_t readSynced(NetReader& r, Synced& values, bool initial);

// Copies the fields whose bits are in `mask` from one set of travelling
// values to another.
inline void copySynced(const Synced& from, Synced& to, uint32_t mask = kSyncedMask) {
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((mask & (1u << I) ? void(to.*std::get<I>(kSyncedMembers) = from.*std::get<I>(kSyncedMembers)) : void()),
         ...);
    }(std::make_index_sequence<kSyncedCount>{});
}

}  // namespace orb::online
