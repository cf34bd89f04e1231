#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "board/setup.h"
#include "online/messages.h"
#include "support/pair.h"
#include "support/peer.h"

namespace orb {
namespace {

using Bytes = test::TestPeer::Bytes;
using namespace online;

Bytes finished(NetWriter w) {
    finishFrame(w);
    return w.bytes();
}

// A host under attack: a real game host whose client is a bare peer that
// speaks the handshake and then sends what each case gives it.
class HostUnderAttack {
public:
    // The host's seed 1 draws white for its client, which therefore moves first.
    explicit HostUnderAttack(const Profile& game = profiles::infinityOnline)
        : game_(game), host_(EngineOptions{1, true, false, {}}) {
        registerGameScenes(host_);
        host_.loadScene(lobbySceneOf(game));
        setUpClass(game);
        host_.net().setGame(std::string(game.name), std::string(game.sceneName));
        if (!host_.net().startHost(0)) throw std::runtime_error("cannot host");
        peer_ = std::make_unique<test::TestPeer>(host_.net().port());
        if (!pump([&] { return peer_->connected; })) throw std::runtime_error("no connection");
        NetWriter hello = beginFrame(MsgType::Hello);
        hello.packed(1);
        hello.text(game.name);
        hello.packed(0);
        peer_->send(finished(hello));
        if (!pump([&] { return peer_->first(uint16_t(MsgType::LoadScene)) && test::Pair::game(host_); }))
            throw std::runtime_error("no game scene");
        peer_->send(finished(beginFrame(MsgType::Ready)));
        if (!pump([&] { return peer_->first(uint16_t(MsgType::Spawn)) && test::Pair::ready(host_); }))
            throw std::runtime_error("no first state");
        NetReader r(std::span(*peer_->first(uint16_t(MsgType::Spawn))).subspan(4));
        netId_ = r.packed();
    }

    Controller& c() { return test::Pair::controller(host_); }
    Engine& engine() { return host_; }
    test::TestPeer& peer() { return *peer_; }

    bool pump(const std::function<bool()>& done, double seconds = 10.0) {
        return test::pumpUntil(
            [&] {
                host_.frame(1.0 / 60.0);
                peer_->service();
            },
            done, seconds);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            host_.frame(1.0 / 60.0);
            peer_->service();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    template <class P>
    Bytes message(Msg m, const P& p, uint32_t netId = 0) {
        return finished(buildMessage(game_, m, netId ? netId : netId_, p));
    }
    // A legal-looking move of a piece onto a cell, with the angles of that cell.
    Bytes sendPos(const std::string& which, int row, int col, int die = 0) {
        return message(Msg::CmdSendPos, SendPos{which, cellAngles(row, col), row, col, die});
    }

private:
    const Profile& game_;
    Engine host_;
    std::unique_ptr<test::TestPeer> peer_;
    uint32_t netId_ = 0;
};

// What a hostile message must leave alone on the host.
struct Snapshot {
    std::vector<Entry> entries;
    std::vector<int32_t> censusX, censusY;
    Synced fields;
    int MoonTurn;
    std::string turncolor;

    explicit Snapshot(const Controller& c) : censusX(c.censusX), censusY(c.censusY), MoonTurn(c.MoonTurn), turncolor(c.turncolor) {
        for (const PieceId& id : c.registry.declared()) entries.push_back(*c.registry.at(id));
        copySynced(c, fields);
    }
    void expectSame(const Controller& c) const {
        const Snapshot now(c);
        EXPECT_EQ(now.entries, entries);
        EXPECT_EQ(now.censusX, censusX);
        EXPECT_EQ(now.censusY, censusY);
        EXPECT_EQ(now.fields.thisturn, fields.thisturn);
        EXPECT_EQ(now.fields.selectedX, fields.selectedX);
        EXPECT_EQ(now.fields.allPosX, fields.allPosX);
        EXPECT_EQ(now.fields.allPosY, fields.allPosY);
        EXPECT_EQ(now.fields.WorldTurn, fields.WorldTurn);
        EXPECT_EQ(now.fields.whitealive, fields.whitealive);
        EXPECT_EQ(now.fields.blackalive, fields.blackalive);
        EXPECT_EQ(now.MoonTurn, MoonTurn);
        EXPECT_EQ(now.turncolor, turncolor);
    }
};

TEST(HostileClient, EveryHostileMessageIsRefusedWithNothingApplied) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // Messages the host accepts first, to reach the state the case needs.
        std::vector<Bytes> (*before)(HostUnderAttack&);
        Bytes (*attack)(HostUnderAttack&);
        const char* logged;
    };
    static float sNan;
    sNan = nan;
    auto none = [](HostUnderAttack&) { return std::vector<Bytes>{}; };
    // A legal move of the client's and the turn passed to the host.
    auto movedAndPassed = [](HostUnderAttack& h) {
        return std::vector<Bytes>{h.sendPos("white_pawn1", 5, 16), h.message(Msg::CmdSendMove, NoParameters{})};
    };
    auto moved = [](HostUnderAttack& h) { return std::vector<Bytes>{h.sendPos("white_pawn1", 5, 16)}; };
    const Case cases[] = {
        {"moving the other side's piece", none, [](HostUnderAttack& h) { return h.sendPos("black_pawn1", 5, 4); },
         "not a piece of the side that moves"},
        {"moving out of turn", movedAndPassed, [](HostUnderAttack& h) { return h.sendPos("white_pawn2", 7, 16); },
         "it is not the sender's turn"},
        {"an illegal move", none, [](HostUnderAttack& h) { return h.sendPos("white_pawn1", 5, 17); },
         "white_pawn1 may not move to row5col17"},
        {"a bare CmdSendMove", none, [](HostUnderAttack& h) { return h.message(Msg::CmdSendMove, NoParameters{}); },
         "the sender has not moved this turn"},
        {"a CmdSendDeath for the other side", none,
         [](HostUnderAttack& h) { return h.message(Msg::CmdSendDeath, SendDeath{"true", "false"}); },
         "a loss on time for the other side"},
        {"a cell out of range", none,
         [](HostUnderAttack& h) {
             return h.message(Msg::CmdSendPos, SendPos{"white_pawn1", cellAngles(5, 16), 13, 16, 0});
         },
         "no cell row 13 col 16"},
        {"an unknown piece name", none, [](HostUnderAttack& h) { return h.sendPos("white_dragon1", 5, 16); },
         "no piece \"white_dragon1\""},
        {"NaN angles", none,
         [](HostUnderAttack& h) {
             return h.message(Msg::CmdSendPos, SendPos{"white_pawn1", {sNan, 0.0f, 0.0f}, 5, 16, 0});
         },
         "angles that are not numbers"},
        {"angles of another cell", none,
         [](HostUnderAttack& h) {
             return h.message(Msg::CmdSendPos, SendPos{"white_pawn1", cellAngles(9, 3), 5, 16, 0});
         },
         "angles of another cell"},
        {"a repeated CmdSendPos", moved, [](HostUnderAttack& h) { return h.sendPos("white_pawn2", 7, 16); },
         "the sender has already moved this turn"},
        {"garbage bytes", none, [](HostUnderAttack&) { return Bytes{0xDE, 0xAD, 0xBE, 0xEF, 0x01}; },
         "dropped a message"},
        {"a truncated frame", none,
         [](HostUnderAttack& h) {
             Bytes b = h.sendPos("white_pawn1", 5, 16);
             b.resize(b.size() - 6);
             b[0] = static_cast<uint8_t>(b.size() - 4);
             return b;
         },
         "dropped a message"},
        {"a length that disagrees with the packet", none,
         [](HostUnderAttack& h) {
             Bytes b = h.sendPos("white_pawn1", 5, 16);
             b[0] += 3;
             return b;
         },
         "in a packet of"},
        {"an unknown message id", none,
         [](HostUnderAttack&) {
             NetWriter w = beginFrame(MsgType::Command);
             w.packed(0x12345678);
             w.packed(1);
             return finished(w);
         },
         "unknown message id"},
        {"a wrong net id", none,
         [](HostUnderAttack& h) { return h.message(Msg::CmdSendMove, NoParameters{}, 99); }, "unknown net id 99"},
        {"a message of the other rule set", none,
         [](HostUnderAttack&) {
             return finished(buildMessage(profiles::gamestart, Msg::CmdSendMove, 1, NoParameters{}));
         },
         "unknown message id"},
        {"a broadcast from the client", none,
         [](HostUnderAttack& h) { return h.message(Msg::RpcMoveSent, SideCode{2}); }, "dropped a message"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HostUnderAttack h;
        Controller& c = h.c();
        ASSERT_EQ(c.opponent, 1);  // the client plays white and moves first
        ASSERT_EQ(c.thisturn, 1);
        for (const Bytes& b : k.before(h)) h.peer().send(b);
        h.frames(90);  // the host also replays what it accepted
        const int accepted = c.WorldTurn;
        h.engine().log().drain();
        const Snapshot before(c);
        h.peer().send(k.attack(h));
        h.frames(90);
        before.expectSame(c);
        EXPECT_EQ(c.WorldTurn, accepted);
        bool logged = false;
        for (const auto& line : h.engine().log().drain()) logged = logged || line.text.find(k.logged) != std::string::npos;
        EXPECT_TRUE(logged) << "no log line with \"" << k.logged << "\"";
        EXPECT_FALSE(h.peer().disconnected);  // one bad message is not yet a reason to hang up
    }
}

TEST(HostileClient, TheClientsLegalMoveGoesThrough) {
    HostUnderAttack h;
    Controller& c = h.c();
    h.peer().send(h.sendPos("white_pawn1", 5, 16));
    h.peer().send(h.message(Msg::CmdSendMove, NoParameters{}));
    ASSERT_TRUE(h.pump([&] { return c.MoonTurn == 1; }));
    EXPECT_EQ(*c.registry.at(Side::White, Kind::Pawn, 1), (Entry{{1, 5, 16}}));
    EXPECT_EQ(c.thisturn, 2);
    EXPECT_EQ(c.turncolor, "black");
}

TEST(HostileClient, APeerThatKeepsSendingGarbageIsDisconnected) {
    HostUnderAttack h;
    for (int i = 0; i < NetworkManager::kMaxStrikes; ++i) h.peer().send(Bytes{0x01, 0x02, 0x03});
    ASSERT_TRUE(h.pump([&] { return h.peer().disconnected; }));
    EXPECT_EQ(h.peer().reason, 3u);  // the protocol was broken
    // The host's game is over for good: its controller is gone and says why.
    EXPECT_EQ(test::Pair::game(h.engine()), nullptr);
    const Object* label = h.engine().scene()->find("whosturn");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->ui->text, "Player \n Disconnected");
    EXPECT_EQ(label->ui->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(h.engine().net().live());
}

TEST(HostileClient, ASecondClientIsRefusedAndTheGameGoesOn) {
    HostUnderAttack h;
    test::TestPeer second(h.engine().net().port());
    ASSERT_TRUE(test::pumpUntil(
        [&] {
            h.engine().frame(1.0 / 60.0);
            h.peer().service();
            second.service();
        },
        [&] { return second.disconnected; }));
    EXPECT_EQ(second.reason, 1u);  // the game is full
    EXPECT_FALSE(h.peer().disconnected);
    h.peer().send(h.sendPos("white_pawn1", 5, 16));
    h.peer().send(h.message(Msg::CmdSendMove, NoParameters{}));
    EXPECT_TRUE(h.pump([&] { return h.c().MoonTurn == 1; }));
}

}  // namespace
}  // namespace orb
