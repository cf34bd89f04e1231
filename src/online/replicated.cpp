/*
 * Packs the replicated fields into a message and unpacks them through one shared walk over
 * kSyncedMembers, the put and get overloads choosing the encoding by field type. Values carry no
 * tags, so both ends must agree on the order and on `initial`.
 */
#include "online/replicated.h"

#include <utility>

namespace orb::online {

namespace {

void put(NetWriter& w, bool v) { w.flag(v); }
void put(NetWriter& w, int v) { w.packedInt(v); }
void put(NetWriter& w, const std::string& v) { w.text(v); }
void put(NetWriter& w, const glm::vec3& v) { w.vector(v); }

void get(NetReader& r, bool& v) { v = r.flag(); }
void get(NetReader& r, int& v) { v = r.packedInt(); }
void get(NetReader& r, std::string& v) { v = r.text(); }
void get(NetReader& r, glm::vec3& v) { v = r.vector(); }

// Calls f(bit, field) for each of the ten fields of `values`, in order.
template <class S, class F>
void eachField(S& values, F&& f) {
    // The comma fold runs left to right, which fixes the order of the values on the wire.
    [&]<size_t... I>(std::index_sequence<I...>) {
        (f(1u << I, values.*std::get<I>(kSyncedMembers)), ...);
    }(std::make_index_sequence<kSyncedCount>{});
}

}  // namespace

bool writeSynced(NetWriter& w, const Synced& values, uint32_t mask, bool initial) {
    if (initial) {
        eachField(values, [&](uint32_t, const auto& v) { put(w, v); });
        return true;
    }
    // Keeps the mask from announcing a value that is not written: 0x480 goes out as 0x80, followed
    // by `killed` alone.
    mask &= kSyncedMask;
    w.packed(mask);
    if (mask == 0) return false;
    eachField(values, [&](uint32_t bit, const auto& v) {
        if (mask & bit) put(w, v);
    });
    return true;
}

uint32_t readSynced(NetReader& r, Synced& values, bool initial) {
    const uint32_t mask = initial ? kSyncedMask : r.packed() & kSyncedMask;
    eachField(values, [&](uint32_t bit, auto& v) {
        if (mask & bit) get(r, v);
    });
    return mask;
}

}  // namespace orb::online
