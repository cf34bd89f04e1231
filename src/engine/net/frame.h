#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/net/wire.h"

namespace orb {

// One message on the wire: a 16-bit length (the bytes after the first four),
// a 16-bit message type, then the body.
enum class MsgType : uint16_t {
    Broadcast = 2,  // host broadcast: packed message id, packed net id, parameters
    Command = 5,    // host command: the same
    // The layer's own messages.
    Hello = 40,      // client -> host: protocol version, game behaviour name, its channel
    LoadScene = 41,  // host -> client: the game scene both devices load
    Ready = 42,      // client -> host: the game scene has started
    Spawn = 43,      // host -> client: net id, behaviour name, first state
    Update = 44,     // host -> client: net id, state update
};

inline constexpr size_t kFrameHeader = 4;
inline constexpr size_t kMaxFrameBody = 0xFFFF;

// Starts a message: the length 0, which finishFrame fills in, and the type.
NetWriter beginFrame(MsgType type);
// Writes the length; false when the body is too long for it (or a value was refused).
bool finishFrame(NetWriter& w);

struct Frame {
    uint16_t type = 0;
    std::span<const uint8_t> body;
};

// The frame of one packet, or the reason it is malformed: a packet shorter
// than the header, or a length that disagrees with the packet's size.
struct FrameResult {
    std::optional<Frame> frame;
    std::string error;
};
FrameResult parseFrame(std::span<const uint8_t> packet);

}  // namespace orb
