/*
 * Pins the byte format of the online protocol by writing values and comparing them with bytes
 * spelled out by hand, then reading them back. The tests climb in layers: packed integers, texts,
 * flags and vectors first, then frames and the parameters of single messages, and last the
 * mask-led updates of the controller's state. Nothing on the wire tags a value with its type, so a
 * reader must ask for values in the order the writer put them. The expected bytes are literal, so
 * a change made alike to writer and reader still shows up here.
 */
#include <gtest/gtest.h>

#include "engine/net/frame.h"
#include "online/messages.h"
#include "online/replicated.h"
#include "play/controller.h"

namespace orb {
namespace {

using Bytes = std::vector<uint8_t>;

// Takes its own copy of the writer, because finishing the frame changes it. In the result two
// bytes of body length and two of message type, low byte first, precede the body; the length
// leaves those four out.
Bytes framed(NetWriter w) {
    EXPECT_TRUE(finishFrame(w));
    return w.bytes();
}

// The first byte picks the length. Up to 240 it is the value itself; 0xF1 to 0xF8 add one byte to
// an offset of 240, so 2287 - 240 = 0x7FF gives F8 FF; 0xF9 adds two bytes, high byte first, to an
// offset of 2288. From 0xFA on, the value follows whole, low byte first.
TEST(Wire, PackedIntegersAtTheBoundsOfEachLength) {
    struct Case {
        int64_t value;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00}},
        {240, {0xF0}},
        {241, {0xF1, 0x01}},
        {2287, {0xF8, 0xFF}},
        {2288, {0xF9, 0x00, 0x00}},
        {67823, {0xF9, 0xFF, 0xFF}},
        {67824, {0xFA, 0xF0, 0x08, 0x01}},
        {16777215, {0xFA, 0xFF, 0xFF, 0xFF}},
        {16777216, {0xFB, 0x00, 0x00, 0x00, 0x01}},
        {-1, {0xFB, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        NetWriter w;
        // A negative number goes out as its unsigned 32-bit pattern, so -1 takes the full five
        // bytes.
        w.packedInt(static_cast<int32_t>(k.value));
        EXPECT_EQ(w.bytes(), k.bytes);
        NetReader r(k.bytes);
        EXPECT_EQ(r.packedInt(), static_cast<int32_t>(k.value));
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(Wire, FirstBytesAboveTheFiveByteMarkReadFourBytes) {
    for (uint8_t first : {0xFC, 0xFF}) {
        const Bytes b{first, 0x01, 0x02, 0x03, 0x04};
        NetReader r(b);
        EXPECT_EQ(r.packed(), 0x04030201u);
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(Wire, TextsFlagsAndVectors) {
    NetWriter w;
    w.text("white_pawn3");
    w.text(std::nullopt);
    w.flag(true);
    w.vector({1.0f, -2.5f, 0.0f});
    // A text is a two-byte count, low byte first, then its characters without a terminator. The
    // missing text is just a zero count, so the reader cannot tell it from an empty one. Floats
    // are four bytes, low byte first: 1.0 is 00 00 80 3F.
    Bytes want{0x0B, 0x00, 'w', 'h', 'i', 't', 'e', '_', 'p', 'a', 'w', 'n', '3', 0x00, 0x00, 0x01,
               0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(w.bytes(), want);
    NetReader r(w.bytes());
    EXPECT_EQ(r.text(), "white_pawn3");
    EXPECT_EQ(r.text(), "");  // a missing text arrives as the empty one
    EXPECT_TRUE(r.flag());
    EXPECT_EQ(r.vector(), (glm::vec3{1.0f, -2.5f, 0.0f}));
    EXPECT_TRUE(r.atEnd());

    const Bytes flags{0x02, 0x00, 0x01};
    NetReader f(flags);
    EXPECT_FALSE(f.flag());  // only 1 is true
    EXPECT_FALSE(f.flag());
    EXPECT_TRUE(f.flag());
}

TEST(Wire, TextsOf32768BytesAreRefusedBothWays) {
    NetWriter w;
    w.text(std::string(32767, 'a'));
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(w.size(), 2u + 32767u);
    NetWriter big;
    big.text(std::string(32768, 'a'));
    // The refused text leaves no count behind, and the writer stays failed, so the message cannot
    // be framed by accident.
    EXPECT_FALSE(big.ok());
    EXPECT_EQ(big.size(), 0u);
    EXPECT_FALSE(finishFrame(big));

    Bytes count{0x00, 0x80};  // 32768
    // All the promised characters are present, so the reader fails on the count itself and not on
    // running out of bytes.
    count.resize(2 + 32768, 'a');
    NetReader r(count);
    EXPECT_EQ(r.text(), "");
    EXPECT_FALSE(r.ok());
}

// Each case stops partway through a value: a first byte promising more than follows, half a text
// count, a float of three bytes, or nothing at all. After the failure a further read gives 0 and
// no bytes remain, so a caller can read a whole message and check ok() once at the end.
TEST(Wire, TruncatedValuesFailTheReaderForGood) {
    struct Case {
        Bytes bytes;
        void (*read)(NetReader&);
    };
    const Case cases[] = {
        {{0xF1}, [](NetReader& r) { r.packed(); }},
        {{0xF9, 0x00}, [](NetReader& r) { r.packed(); }},
        {{0xFA, 1, 2}, [](NetReader& r) { r.packed(); }},
        {{0xFB, 1, 2, 3}, [](NetReader& r) { r.packed(); }},
        {{0x05, 0x00, 'a'}, [](NetReader& r) { r.text(); }},
        {{0x00}, [](NetReader& r) { r.text(); }},
        {{0x00, 0x00, 0x80}, [](NetReader& r) { r.vector(); }},
        {{}, [](NetReader& r) { r.flag(); }},
    };
    for (const Case& k : cases) {
        NetReader r(k.bytes);
        k.read(r);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.packed(), 0u);
        EXPECT_EQ(r.remaining(), 0u);
    }
}

TEST(Wire, TheWorkedMessages) {
    using namespace online;
    // RpcMoveSent of infinityOnline to net id 5, passing the turn to black.
    EXPECT_EQ(framed(buildMessage(profiles::infinityOnline, Msg::RpcMoveSent, 5, SideCode{2})),
              (Bytes{0x07, 0x00, 0x02, 0x00, 0xFB, 0xDA, 0xF6, 0xA2, 0xA0, 0x05, 0x02}));
    // CmdSendMove of gamestart sent by a client.
    EXPECT_EQ(framed(buildMessage(profiles::gamestart, Msg::CmdSendMove, 5, NoParameters{})),
              (Bytes{0x06, 0x00, 0x05, 0x00, 0xFB, 0x89, 0xDC, 0xD3, 0xDF, 0x05}));
    // CmdSendPos of infinityOnline: its id is FB 51 58 65 18; an eleven-character
    // name with small values makes 38 bytes.
    const Bytes pos = framed(buildMessage(profiles::infinityOnline, Msg::CmdSendPos, 1,
                                          SendPos{"white_pawn3", {30.0f, -15.0f, 0.0f}, 5, 16, 0}));
    // 4 for the header, 5 for the message id, 1 for the net id, 2 + 11 for the name, 12 for the
    // vector and 3 for the small integers: 38.
    EXPECT_EQ(pos.size(), 38u);
    EXPECT_EQ(Bytes(pos.begin() + 2, pos.begin() + 9), (Bytes{0x05, 0x00, 0xFB, 0x51, 0x58, 0x65, 0x18}));
    EXPECT_EQ(Bytes(pos.begin() + 10, pos.begin() + 12), (Bytes{0x0B, 0x00}));
    // A loss on time of white carries "false" then "true".
    const Bytes death = framed(buildMessage(profiles::gamestart, Msg::CmdSendDeath, 1, SendDeath{"false", "true"}));
    // The parameters start at byte 10, after the header (4), the message id (5) and a one-byte net
    // id. The two values travel as texts, not as flags.
    EXPECT_EQ(Bytes(death.begin() + 10, death.end()),
              (Bytes{0x05, 0x00, 'f', 'a', 'l', 's', 'e', 0x04, 0x00, 't', 'r', 'u', 'e'}));
    // Each message id of both controllers is 16777216 or more: five bytes.
    for (const Profile* p : {&profiles::infinityOnline, &profiles::gamestart})
        for (Msg m : kMessages) EXPECT_GE(messageId(*p, m), 16777216u) << messageName(m);
}

TEST(Wire, ParametersReadBackAndRefuseExtraOrMissingBytes) {
    using namespace online;
    NetWriter w;
    writeParameters(w, SendPos{"black_knight2", {1.5f, 2.0f, 0.0f}, 12, 24, 1});
    NetReader r(w.bytes());
    auto p = readSendPos(r);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->which, "black_knight2");
    EXPECT_EQ(p->X, 12);
    EXPECT_EQ(p->Y, 24);
    EXPECT_EQ(p->die, 1);

    // Reading the parameters must use up the body exactly: one byte left over refuses the message
    // just as one byte short does.
    Bytes longer = w.bytes();
    longer.push_back(0);
    NetReader extra(longer);
    EXPECT_FALSE(readSendPos(extra));
    Bytes shorter(w.bytes().begin(), w.bytes().end() - 1);
    NetReader cut(shorter);
    EXPECT_FALSE(readSendPos(cut));
}

TEST(Wire, FramesWhoseLengthDisagreesWithThePacketAreMalformed) {
    const Bytes good{0x02, 0x00, 0x05, 0x00, 0xAA, 0xBB};
    auto f = parseFrame(good);
    ASSERT_TRUE(f.frame);
    EXPECT_EQ(f.frame->type, 5);
    EXPECT_EQ(f.frame->body.size(), 2u);
    // In turn: too short for the four-byte header, a length of 3 over a body of 2, and a length of
    // 1 over the same body.
    for (const Bytes& b : {Bytes{0x02, 0x00, 0x05}, Bytes{0x03, 0x00, 0x05, 0x00, 0xAA, 0xBB},
                           Bytes{0x01, 0x00, 0x05, 0x00, 0xAA, 0xBB}}) {
        EXPECT_FALSE(parseFrame(b).frame);
        EXPECT_FALSE(parseFrame(b).error.empty());
    }
}

// The controller's part of the first state and of the updates.
TEST(ReplicatedState, WorkedUpdatesAndTheFirstState) {
    using online::Synced;
    Synced v;
    v.thisturn = 2;
    auto update = [&](uint32_t mask) {
        NetWriter w;
        online::writeSynced(w, v, mask, false);
        return w.bytes();
    };
    // Cuts off the mask alone. Two bytes are right only for masks from 241 to 2287, which both
    // masks passed here are.
    auto maskBytes = [&](uint32_t mask) {
        const Bytes b = update(mask);
        return Bytes(b.begin(), b.begin() + 2);
    };
    EXPECT_EQ(update(sync::thisturn), (Bytes{0x04, 0x02}));
    // A capture changes the six move fields; a quiet move leaves `killed` out.
    EXPECT_EQ(maskBytes(0x1F8), (Bytes{0xF2, 0x08}));
    // 0x178 is 376, and 376 - 240 = 136 = 0x88, hence F1 88. The bit missing against 0x1F8 is
    // 0x80, that of `killed`.
    EXPECT_EQ(maskBytes(0x178), (Bytes{0xF1, 0x88}));
    v.opponent = 1;
    EXPECT_EQ(update(sync::opponent), (Bytes{0xF2, 0x10, 0x01}));
    NetWriter none;
    // With nothing changed the result is false, yet a zero mask is still written, so a reader
    // finds a valid empty update.
    EXPECT_FALSE(online::writeSynced(none, v, 0, false));
    EXPECT_EQ(none.bytes(), (Bytes{0x00}));

    Synced fresh;
    fresh.thisturn = 1;
    fresh.opponent = 2;
    NetWriter first;
    EXPECT_TRUE(online::writeSynced(first, fresh, 0, true));
    // The first state has no mask: every field goes out in the order of the mask bits. `thisturn`
    // is the third byte, two zeros are the empty `selectedX`, the twelve added next are `MoveX`,
    // and `opponent` comes last.
    Bytes want{0x01, 0x01, 0x01, 0x00, 0x00};
    want.resize(want.size() + 12, 0x00);
    want.insert(want.end(), {0x00, 0x00, 0x00, 0x00, 0x02});
    EXPECT_EQ(first.bytes(), want);
}

TEST(ReplicatedState, TheReaderStoresWhatTheMaskNamesAndIgnoresHigherBits) {
    using online::Synced;
    Synced host;
    host.selectedX = "black_knight2";
    host.MoveX = {60.0f, 90.0f, 0.0f};
    host.allPosX = 4;
    host.allPosY = 9;
    host.WorldTurn = 3;
    NetWriter w;
    online::writeSynced(w, host, 0x178, false);
    // The same update with a mask bit above 0x200.
    NetWriter high;
    // 0x578 is 0x178 with 0x400 added. It also packs into two bytes, so it can replace the first
    // two bytes of the real update and leave the fields as they were.
    high.packed(0x578);
    Bytes patched = high.bytes();
    patched.insert(patched.end(), w.bytes().begin() + 2, w.bytes().end());
    for (const Bytes& bytes : {w.bytes(), patched}) {
        Synced client;
        client.thisturn = 1;
        NetReader r(bytes);
        // Both updates must return 0x178: the unknown bit is dropped from the result and consumes
        // no bytes, which atEnd() confirms.
        EXPECT_EQ(online::readSynced(r, client, false), 0x178u);
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(client.selectedX, "black_knight2");
        EXPECT_EQ(client.allPosY, 9);
        EXPECT_EQ(client.WorldTurn, 3);
        EXPECT_EQ(client.thisturn, 1);  // not in the mask: kept
    }
}

}  // namespace
}  // namespace orb
