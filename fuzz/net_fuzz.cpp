// Fuzzes the readers of what the other device sends: the message frame, the
// parameters of the five messages, the layer's handshake and the replicated
// state (first state and updates). None may crash, read out of bounds or
// hang; a state that reads back is written and read again unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/net/frame.h"
#include "engine/net/wire.h"
#include "online/messages.h"
#include "online/replicated.h"

using namespace orb;
using namespace orb::online;

namespace {

bool same(const Synced& a, const Synced& b) {
    auto eq = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return a.whitealive == b.whitealive && a.blackalive == b.blackalive && a.thisturn == b.thisturn &&
           a.selectedX == b.selectedX && eq(a.MoveX.x, b.MoveX.x) && eq(a.MoveX.y, b.MoveX.y) &&
           eq(a.MoveX.z, b.MoveX.z) && a.allPosX == b.allPosX && a.allPosY == b.allPosY && a.killed == b.killed &&
           a.WorldTurn == b.WorldTurn && a.opponent == b.opponent;
}

// Reads a state and, when it read cleanly, checks that it survives a round trip.
void state(std::span<const uint8_t> bytes, bool initial) {
    NetReader r(bytes);
    Synced v;
    const uint32_t mask = readSynced(r, v, initial);
    if (!r.ok()) return;
    NetWriter w;
    writeSynced(w, v, mask, initial);
    NetReader back(w.bytes());
    Synced again;
    if (readSynced(back, again, initial) != mask || !back.atEnd()) std::abort();
    Synced masked;
    copySynced(v, masked, mask);
    Synced masked2;
    copySynced(again, masked2, mask);
    if (!same(masked, masked2)) std::abort();
}

void parameters(std::span<const uint8_t> bytes) {
    NetReader a(bytes), b(bytes), c(bytes), d(bytes);
    (void)readSendPos(a);
    (void)readSendDeath(b);
    (void)readNoParameters(c);
    (void)readSideCode(d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    state(bytes, true);
    state(bytes, false);
    parameters(bytes);

    const FrameResult f = parseFrame(bytes);
    if (!f.frame) return 0;
    NetReader r(f.frame->body);
    switch (static_cast<MsgType>(f.frame->type)) {
        case MsgType::Command:
        case MsgType::Broadcast: {
            r.packed();
            r.packed();
            if (r.ok()) parameters(f.frame->body.subspan(f.frame->body.size() - r.remaining()));
            break;
        }
        case MsgType::Hello:
            r.packed();
            r.text();
            r.packed();
            break;
        case MsgType::LoadScene: r.text(); break;
        case MsgType::Ready: break;
        case MsgType::Spawn:
        case MsgType::Update: {
            r.packed();
            const bool initial = f.frame->type == static_cast<uint16_t>(MsgType::Spawn);
            if (initial) r.text();
            if (r.ok()) state(f.frame->body.subspan(f.frame->body.size() - r.remaining()), initial);
            break;
        }
    }
    return 0;
}
