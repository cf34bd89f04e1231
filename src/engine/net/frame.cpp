/*
 * Builds and parses length-prefixed messages: beginFrame reserves the header, the caller appends
 * the body, and finishFrame patches the length.
 */
#include "engine/net/frame.h"

namespace orb {

NetWriter beginFrame(MsgType type) {
    NetWriter w;
    w.u16(0);
    w.u16(static_cast<uint16_t>(type));
    return w;
}

bool finishFrame(NetWriter& w) {
    // The header check comes before the subtraction, which would wrap around on a shorter message.
    if (!w.ok() || w.size() < kFrameHeader || w.size() - kFrameHeader > kMaxFrameBody) return false;
    w.patchU16(0, static_cast<uint16_t>(w.size() - kFrameHeader));
    return true;
}

FrameResult parseFrame(std::span<const uint8_t> packet) {
    if (packet.size() < kFrameHeader) return {std::nullopt, "a packet shorter than a message header"};
    NetReader r(packet);
    const uint16_t length = r.u16();
    const uint16_t type = r.u16();
    if (length != packet.size() - kFrameHeader)
        return {std::nullopt, "a message length of " + std::to_string(length) + " in a packet of " +
                                  std::to_string(packet.size()) + " bytes"};
    // The body is a view into the packet, so the packet's bytes must outlive the Frame.
    return {Frame{type, packet.subspan(kFrameHeader)}, {}};
}

}  // namespace orb
