#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/net/frame.h"
#include "engine/net/wire.h"

namespace orb {
struct Profile;
}

namespace orb::online {

// The five messages of an online controller.
enum class Msg { CmdSendPos, CmdSendMove, CmdSendDeath, RpcOppon, RpcMoveSent };
inline constexpr Msg kMessages[] = {Msg::CmdSendPos, Msg::CmdSendMove, Msg::CmdSendDeath, Msg::RpcOppon,
                                    Msg::RpcMoveSent};

std::string_view messageName(Msg m);
bool isCommand(Msg m);  // host command; otherwise host broadcast
// The message id of each message in each online controller; 0 for the others.
uint32_t messageId(const Profile& p, Msg m);

// The parameters of each message, in wire order.
struct SendPos {
    std::string which;  // object name of the moved piece
    glm::vec3 where{0.0f};  // the Euler angles of its model pivot
    int X = 0, Y = 0;   // target row and column
    int die = 0;        // 1 when the move captured
};
struct SendDeath {
    std::string white, black;  // "false" for the side whose clock ran out
};
struct NoParameters {};
struct SideCode {
    int value = 0;  // `who` of RpcOppon, `turn` of RpcMoveSent
};

void writeParameters(NetWriter& w, const SendPos& p);
void writeParameters(NetWriter& w, const SendDeath& p);
void writeParameters(NetWriter& w, const NoParameters& p);
void writeParameters(NetWriter& w, const SideCode& p);

// One of the controller's messages to the object `netId`: the frame header
// (its length still 0, for the layer to fill in), the packed message id, the
// packed net id and the parameters. Not ok() when a text is too long.
template <class P>
NetWriter buildMessage(const Profile& p, Msg m, uint32_t netId, const P& parameters) {
    NetWriter w = beginFrame(isCommand(m) ? MsgType::Command : MsgType::Broadcast);
    w.packed(messageId(p, m));
    w.packed(netId);
    writeParameters(w, parameters);
    return w;
}

// Each reads its parameters; nothing when the bytes are truncated or run on
// past the last parameter.
std::optional<SendPos> readSendPos(NetReader& r);
std::optional<SendDeath> readSendDeath(NetReader& r);
std::optional<NoParameters> readNoParameters(NetReader& r);
std::optional<SideCode> readSideCode(NetReader& r);

}  // namespace orb::online
