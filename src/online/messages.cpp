/*
 * Gives each message its name, direction and id from one table, and turns its parameters into
 * bytes and back. Nothing written here names or separates the parameters, so each read function
 * must take them in the exact order and types that its writeParameters puts them. The read
 * functions check shape, not meaning: whether a side code names a side is left to the handler.
 */
#include "online/messages.h"

#include "board/profile.h"

namespace orb::online {

namespace {

struct Row {
    Msg msg;
    const char* name;
    bool command;
    uint32_t infinityOnline, gamestart;  // the id in each online controller
};

// row() indexes this table by the enumerator's value, so the rows must stay in the order of Msg; a
// swapped pair would give each message the other's name, direction and id.
constexpr Row kRows[] = {
    {.msg = Msg::CmdSendPos, .name = "CmdSendPos", .command = true, .infinityOnline = 0x18655851, .gamestart = 0xDDEE1A9C},
    {.msg = Msg::CmdSendMove, .name = "CmdSendMove", .command = true, .infinityOnline = 0xF4445574, .gamestart = 0xDFD3DC89},
    {.msg = Msg::CmdSendDeath, .name = "CmdSendDeath", .command = true, .infinityOnline = 0x93C2AD31, .gamestart = 0x1A2408BC},
    {.msg = Msg::RpcOppon, .name = "RpcOppon", .command = false, .infinityOnline = 0x94E87E9D, .gamestart = 0x25C357A8},
    {.msg = Msg::RpcMoveSent, .name = "RpcMoveSent", .command = false, .infinityOnline = 0xA0A2F6DA, .gamestart = 0x8C327DEF},
};

const Row& row(Msg m) { return kRows[static_cast<int>(m)]; }

// Bytes left after the last parameter void the whole message, which is why even a message without
// parameters has a read function.
template <class P>
std::optional<P> finished(NetReader& r, P p) {
    if (!r.atEnd()) return std::nullopt;
    return p;
}

}  // namespace

std::string_view messageName(Msg m) { return row(m).name; }
bool isCommand(Msg m) { return row(m).command; }

uint32_t messageId(const Profile& p, Msg m) {
    if (!p.online()) return 0;
    return p.classic() ? row(m).gamestart : row(m).infinityOnline;
}

void writeParameters(NetWriter& w, const SendPos& p) {
    w.text(p.which);
    w.vector(p.where);
    w.packedInt(p.X);
    w.packedInt(p.Y);
    w.packedInt(p.die);
}

void writeParameters(NetWriter& w, const SendDeath& p) {
    w.text(p.white);
    w.text(p.black);
}

void writeParameters(NetWriter&, const NoParameters&) {}

void writeParameters(NetWriter& w, const SideCode& p) { w.packedInt(p.value); }

std::optional<SendPos> readSendPos(NetReader& r) {
    SendPos p;
    p.which = r.text();
    p.where = r.vector();
    p.X = r.packedInt();
    p.Y = r.packedInt();
    p.die = r.packedInt();
    return finished(r, std::move(p));
}

std::optional<SendDeath> readSendDeath(NetReader& r) {
    SendDeath p;
    p.white = r.text();
    p.black = r.text();
    return finished(r, std::move(p));
}

std::optional<NoParameters> readNoParameters(NetReader& r) { return finished(r, NoParameters{}); }

std::optional<SideCode> readSideCode(NetReader& r) {
    SideCode p;
    p.value = r.packedInt();
    return finished(r, p);
}

}  // namespace orb::online
