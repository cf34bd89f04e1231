/*
 * Puts a real game engine on one end of a connection and a bare peer on the other, and checks that
 * malformed or illegal messages leave the game as it was. Both fixtures complete the handshake in
 * their constructors, so a test starts with a ready controller. The table tests then take a
 * Snapshot, send one message, wait for the expected log line, run more frames and compare. Engine
 * and peer have to be serviced together or nothing arrives, which is why waiting goes through a
 * pump. Other tests cover legal moves, repeated offences, a silent peer and a second client.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "board/cell_angles.h"
#include "online/messages.h"
#include "support/game.h"
#include "support/pair.h"
#include "support/peer.h"
#include "view/looks.h"

namespace orb {
namespace {

using Bytes = test::TestPeer::Bytes;
using namespace online;

// finishFrame has to run before the bytes are read. Taking the writer by value lets callers pass a
// temporary straight from beginFrame or buildMessage.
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
        registerLobbyScenes(host_);
        host_.loadScene(lobbySceneOf(game));
        // Both online classes are known to this process, as after playing both lobbies.
        setUpClass(profiles::infinityOnline);
        setUpClass(profiles::gamestart);
        host_.net().setGame(std::string(game.name), std::string(game.sceneName));
        // Port 0 leaves the choice of a free port to the system; the peer then asks the host which
        // one it got.
        if (!host_.net().startHost(0)) throw std::runtime_error("cannot host");
        peer_ = std::make_unique<test::TestPeer>(host_.net().port());
        if (!pump([&] { return peer_->connected; })) throw std::runtime_error("no connection");
        NetWriter hello = beginFrame(MsgType::Hello);
        hello.packed(1);
        hello.text(game.name);
        hello.packed(0);
        peer_->send(finished(hello));
        // Ready may go out only when the host has both asked for the scene and finished loading
        // its own, hence the two conditions.
        if (!pump([&] { return peer_->first(uint16_t(MsgType::LoadScene)) && test::Pair::game(host_); }))
            throw std::runtime_error("no game scene");
        peer_->send(finished(beginFrame(MsgType::Ready)));
        if (!pump([&] { return peer_->first(uint16_t(MsgType::Spawn)) && test::Pair::ready(host_); }))
            throw std::runtime_error("no first state");
        // The net id comes from the host's own Spawn frame: past the four header bytes, the first
        // packed number is the id. Messages built later carry it, so they reach the host's game
        // object.
        NetReader r(std::span(*peer_->first(uint16_t(MsgType::Spawn))).subspan(4));
        netId_ = r.packed();
    }

    Controller& c() { return test::Pair::controller(host_); }
    Engine& engine() { return host_; }
    test::TestPeer& peer() { return *peer_; }

    // One round is a host frame followed by servicing the peer. Rounds repeat until `done` holds
    // or the time limit runs out, and the result tells which.
    bool pump(const std::function<bool()>& done, double seconds = 60.0) {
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
            // Frames run far faster than 60 a second here, so a short pause gives packets real
            // time to cross the socket.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    template <class P>
    Bytes message(Msg m, const P& p, uint32_t netId = 0) {
        // A netId of 0 means the id learned from Spawn, so 0 itself cannot be sent as a wrong id;
        // the wrong-id case passes 99.
        return finished(buildMessage(game_, m, netId ? netId : netId_, p));
    }
    // A legal-looking move of a piece onto a cell, with the angles of that cell.
    Bytes sendPos(const std::string& which, int row, int col, int die = 0) {
        // Angles and cell agree by construction, so a refusal must come from the piece, the turn
        // or the rules. Cases about bad angles or bad cells build their SendPos by hand.
        return message(Msg::CmdSendPos, SendPos{which, cellAngles(row, col), row, col, die});
    }

private:
    const Profile& game_;
    Engine host_;
    // Held by pointer because the peer needs the host's port, which is known only after startHost
    // in the constructor body.
    std::unique_ptr<test::TestPeer> peer_;
    uint32_t netId_ = 0;
};

// What a hostile message must leave alone on the host.
struct Snapshot {
    std::vector<Entry> entries;
    std::vector<int32_t> censusX, censusY;
    Synced fields;
    int MoonTurn;
    std::optional<Side> turncolor;

    explicit Snapshot(const Controller& c)
        : entries(test::entriesOf(c.position.registry())),
          censusX(c.position.censusX()),
          censusY(c.position.censusY()),
          fields(syncedOf(c.position, c.exchange)),
          MoonTurn(c.exchange.MoonTurn),
          turncolor(c.move.turncolor) {}
    // The pieces, the census, the count of applied moves and the side the checks judge.
    void expectSameBoard(const Controller& c) const {
        // A second snapshot reads the present state by the same route as the first, so the two can
        // be compared member by member.
        const Snapshot now(c);
        EXPECT_EQ(now.entries, entries);
        EXPECT_EQ(now.censusX, censusX);
        EXPECT_EQ(now.censusY, censusY);
        EXPECT_EQ(now.MoonTurn, MoonTurn);
        EXPECT_EQ(now.turncolor, turncolor);
    }
    // The board and the replicated fields.
    void expectSame(const Controller& c) const {
        expectSameBoard(c);
        const Snapshot now(c);
        // These fields can change while the board does not: a move waiting to be replayed has
        // already raised WorldTurn. Tests of such moves therefore stop at expectSameBoard.
        EXPECT_EQ(now.fields.thisturn, fields.thisturn);
        EXPECT_EQ(now.fields.selectedX, fields.selectedX);
        EXPECT_EQ(now.fields.allPosX, fields.allPosX);
        EXPECT_EQ(now.fields.allPosY, fields.allPosY);
        EXPECT_EQ(now.fields.WorldTurn, fields.WorldTurn);
        EXPECT_EQ(now.fields.whitealive, fields.whitealive);
        EXPECT_EQ(now.fields.blackalive, fields.blackalive);
    }
};

TEST(HostileClient, EveryHostileMessageIsRefusedWithNothingApplied) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // Messages the host accepts first, to reach the state the case needs.
        // Messages the host accepts first, and the state they leave once handled.
        std::vector<Bytes> (*before)(HostUnderAttack&);
        bool (*settled)(const Controller&);
        // A plain function pointer, so the lambdas in the table may capture nothing and get all
        // they need from the fixture passed in.
        Bytes (*attack)(HostUnderAttack&);
        const char* logged;
    };
    // Carries NaN to the captureless lambdas: a static can be used inside them without being
    // captured, which the local `nan` could not be here.
    static float sNan;
    sNan = nan;
    auto none = [](HostUnderAttack&) { return std::vector<Bytes>{}; };
    auto atStart = [](const Controller&) { return true; };
    // WorldTurn counts moves accepted and MoonTurn moves replayed. At 1 and 1 the move is on the
    // board, but this does not yet say that the turn has passed.
    auto replayed = [](const Controller& c) { return c.exchange.WorldTurn == 1 && c.exchange.MoonTurn == 1; };
    auto passed = [](const Controller& c) {
        return c.exchange.WorldTurn == 1 && c.exchange.MoonTurn == 1 && c.position.thisturn() == 2;
    };
    // A legal move of the client's and the turn passed to the host.
    auto movedAndPassed = [](HostUnderAttack& h) {
        return std::vector<Bytes>{h.sendPos("white_pawn1", 5, 16), h.message(Msg::CmdSendMove, NoParameters{})};
    };
    // Leaves out CmdSendMove, so the client still has the turn when its second CmdSendPos comes.
    // That refusal is then about moving twice, not about moving out of turn.
    auto moved = [](HostUnderAttack& h) { return std::vector<Bytes>{h.sendPos("white_pawn1", 5, 16)}; };
    const Case cases[] = {
        {"moving the other side's piece", none, atStart, [](HostUnderAttack& h) { return h.sendPos("black_pawn1", 5, 4); },
         "not a piece of the side that moves"},
        {"moving out of turn", movedAndPassed, passed, [](HostUnderAttack& h) { return h.sendPos("white_pawn2", 7, 16); },
         "it is not the sender's turn"},
        {"an illegal move", none, atStart, [](HostUnderAttack& h) { return h.sendPos("white_pawn1", 5, 17); },
         "white_pawn1 may not move to row5col17"},
        {"a bare CmdSendMove", none, atStart, [](HostUnderAttack& h) { return h.message(Msg::CmdSendMove, NoParameters{}); },
         "the sender has not moved this turn"},
        {"a CmdSendDeath for the other side", none, atStart,
         [](HostUnderAttack& h) { return h.message(Msg::CmdSendDeath, SendDeath{"true", "false"}); },
         "a loss on time for the other side"},
        {"a cell out of range", none, atStart,
         [](HostUnderAttack& h) {
             // The angles are those of a real cell, row 5 column 16, so cellAngles is never asked
             // for row 13 and the row itself is what gets refused.
             return h.message(Msg::CmdSendPos, SendPos{"white_pawn1", cellAngles(5, 16), 13, 16, 0});
         },
         "no cell row 13 col 16"},
        {"an unknown piece name", none, atStart, [](HostUnderAttack& h) { return h.sendPos("white_dragon1", 5, 16); },
         "no piece \"white_dragon1\""},
        {"NaN angles", none, atStart,
         [](HostUnderAttack& h) {
             // NaN compares false with everything, so a test for "too far from the cell's angles"
             // would let it through; it needs a check of its own.
             return h.message(Msg::CmdSendPos, SendPos{"white_pawn1", {sNan, 0.0f, 0.0f}, 5, 16, 0});
         },
         "angles that are not numbers"},
        {"angles of another cell", none, atStart,
         [](HostUnderAttack& h) {
             return h.message(Msg::CmdSendPos, SendPos{"white_pawn1", cellAngles(9, 3), 5, 16, 0});
         },
         "angles of another cell"},
        {"a repeated CmdSendPos", moved, replayed, [](HostUnderAttack& h) { return h.sendPos("white_pawn2", 7, 16); },
         "the sender has already moved this turn"},
        {"garbage bytes", none, atStart, [](HostUnderAttack&) { return Bytes{0xDE, 0xAD, 0xBE, 0xEF, 0x01}; },
         "dropped a message"},
        {"a truncated frame", none, atStart,
         [](HostUnderAttack& h) {
             Bytes b = h.sendPos("white_pawn1", 5, 16);
             b.resize(b.size() - 6);
             // After six bytes are cut, the length byte is rewritten to the new size less the four
             // header bytes. The frame then agrees with its packet, and the reader has to notice
             // that the contents run out. One byte is enough only while the body stays under 256
             // bytes.
             b[0] = static_cast<uint8_t>(b.size() - 4);
             return b;
         },
         "dropped a message"},
        {"a length that disagrees with the packet", none, atStart,
         [](HostUnderAttack& h) {
             Bytes b = h.sendPos("white_pawn1", 5, 16);
             // The opposite case: the contents are whole, but the header claims three bytes more
             // than the packet holds.
             b[0] += 3;
             return b;
         },
         "in a packet of"},
        {"an unknown message id", none, atStart,
         [](HostUnderAttack&) {
             // The framing is correct, so the message gets past the length checks and has to be
             // stopped when its id is looked up.
             NetWriter w = beginFrame(MsgType::Command);
             w.packed(0x12345678);
             w.packed(1);
             return finished(w);
         },
         "unknown message id"},
        {"a wrong net id", none, atStart,
         [](HostUnderAttack& h) { return h.message(Msg::CmdSendMove, NoParameters{}, 99); }, "unknown net id 99"},
        {"a message of the other rule set", none, atStart,
         [](HostUnderAttack&) {
             // This id is known because the fixture set up both classes, so the refusal can name
             // the other rule set instead of an unknown id. The net id 1 has to be that of the
             // host's object, or the message would fail on that first.
             return finished(buildMessage(profiles::gamestart, Msg::CmdSendMove, 1, NoParameters{}));
         },
         "invalid cast: CmdSendMove of gamestart sent to a infinityOnline"},
        {"a broadcast from the client", none, atStart,
         [](HostUnderAttack& h) { return h.message(Msg::RpcMoveSent, SideCode{2}); }, "dropped a message"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new host for each case, so that neither strikes nor accepted moves carry over into the
        // next one.
        HostUnderAttack h;
        Controller& c = h.c();
        ASSERT_EQ(c.exchange.opponent, 1);  // the client plays white and moves first
        ASSERT_EQ(c.position.thisturn(), 1);
        for (const Bytes& b : k.before(h)) h.peer().send(b);
        ASSERT_TRUE(h.pump([&] { return k.settled(c); }));
        const int accepted = c.exchange.WorldTurn;
        // Taken only after the preparatory moves have settled; any earlier, and their effects
        // would count as changes made by the refused message.
        const Snapshot before(c);
        h.peer().send(k.attack(h));
        // Waiting for the log line proves two things before the comparison: the message has
        // arrived, and it was refused for the expected reason and not for some other.
        EXPECT_TRUE(h.pump([&] { return h.engine().log().contains(k.logged); })) << "no log line with \"" << k.logged << "\"";
        // 70 frames at 1/60 s are about 1.17 s of game time, longer than the once-a-second step
        // that replays accepted moves.
        h.frames(70);  // a move let through would be replayed by now
        before.expectSame(c);
        EXPECT_EQ(c.exchange.WorldTurn, accepted);
        EXPECT_FALSE(h.peer().disconnected);  // one bad message is not yet a reason to hang up
    }
}

// The host replays the move as it accepted it when it came: it neither looks
// its piece up again nor judges it again from the fields that carry it on.
TEST(HostileClient, TheClientsLegalMoveGoesThroughAsItWasAccepted) {
    HostUnderAttack h;
    Controller& c = h.c();
    const int tick = c.exchange.nextUpdate;
    // Holding the step back opens a gap between acceptance and replay, in which WorldTurn is 1 and
    // MoonTurn still 0. The fields can then be altered before the replay.
    c.exchange.nextUpdate = 1 << 30;  // no once-a-second step until the fields are changed
    h.peer().send(h.sendPos("white_pawn1", 5, 16));
    h.peer().send(h.message(Msg::CmdSendMove, NoParameters{}));
    ASSERT_TRUE(h.pump([&] { return c.exchange.WorldTurn == 1; }));
    ASSERT_EQ(c.exchange.MoonTurn, 0);  // accepted, not yet replayed
    // From here the fields name another piece and row 1 in place of row 5. A replay that read them
    // would not put pawn 1 on row 5, column 16, as expected below.
    c.exchange.selectedX = "white_pawn12";  // off the board
    c.exchange.allPosX = 1;
    // The old tick is put back so that the step comes due again and replays the move.
    c.exchange.nextUpdate = tick;
    ASSERT_TRUE(h.pump([&] { return c.exchange.MoonTurn == 1; }));
    EXPECT_EQ(*c.position.registry().at(Side::White, Kind::Pawn, 1), (Entry{{1, 5, 16}}));
    EXPECT_EQ(c.position.thisturn(), 2);
    EXPECT_EQ(c.move.turncolor, Side::Black);
}

TEST(HostileClient, APeerThatKeepsSendingGarbageIsDisconnected) {
    HostUnderAttack h;
    // Three bytes are fewer than the four of a frame header, so no packet here can be read as a
    // message. Exactly kMaxStrikes are sent, so each one must count as a strike.
    for (int i = 0; i < NetworkManager::kMaxStrikes; ++i) h.peer().send(Bytes{0x01, 0x02, 0x03});
    ASSERT_TRUE(h.pump([&] { return h.peer().disconnected; }));
    EXPECT_EQ(h.peer().reason, 3u);  // the protocol was broken
    // The host's game is over for good: its controller is gone and says why.
    EXPECT_EQ(test::Pair::game(h.engine()), nullptr);
    // The label is looked up in the scene because the controller that would otherwise lead to it
    // no longer exists.
    const Object* label = h.engine().scene()->find("whosturn");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->ui->text, "Player \n Disconnected");
    EXPECT_EQ(label->ui->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(h.engine().net().live());
}

TEST(HostileClient, APlayerThatConnectsAndSaysNothingIsDisconnected) {
    Engine host(EngineOptions{1, true, false, {}});
    registerGameScenes(host);
    registerLobbyScenes(host);
    host.loadScene("Lobby");
    setUpClass(profiles::gamestart);
    host.net().setGame("gamestart", "Online Classic");
    ASSERT_TRUE(host.net().startHost(0));
    test::TestPeer silent(host.net().port());
    auto step = [&] {
        host.frame(1.0 / 60.0);
        silent.service();
    };
    ASSERT_TRUE(test::pumpUntil(step, [&] { return silent.connected; }));
    // No clock is set here, so this loop runs until the host's deadline for a Hello passes in real
    // time, and the pump's own limit has to be longer than that.
    ASSERT_TRUE(test::pumpUntil(step, [&] { return silent.disconnected; }));
    EXPECT_EQ(silent.reason, 3u);
    EXPECT_EQ(host.net().phase(), NetPhase::Waiting);  // and the host waits for another player
}

TEST(HostileClient, ASecondClientIsRefusedAndTheGameGoesOn) {
    HostUnderAttack h;
    test::TestPeer second(h.engine().net().port());
    // Three ends need servicing in each round. The fixture's pump knows only the first peer, so
    // `second` would never learn that it was refused.
    ASSERT_TRUE(test::pumpUntil(
        [&] {
            h.engine().frame(1.0 / 60.0);
            h.peer().service();
            second.service();
        },
        [&] { return second.disconnected; }));
    EXPECT_EQ(second.reason, 1u);  // the game is full
    EXPECT_FALSE(h.peer().disconnected);
    // A full move by the first client shows that its connection and the game survived the refusal,
    // beyond merely not being disconnected.
    h.peer().send(h.sendPos("white_pawn1", 5, 16));
    h.peer().send(h.message(Msg::CmdSendMove, NoParameters{}));
    EXPECT_TRUE(h.pump([&] { return h.c().exchange.MoonTurn == 1; }));
}

}  // namespace
}  // namespace orb

namespace orb {
namespace {

// A client under attack: a real game client whose host is a bare peer that
// speaks the handshake and then sends the states and broadcasts each case gives it.
class ClientUnderAttack {
public:
    // The bare host picks this id itself and announces it in Spawn; later updates and broadcasts
    // have to repeat it to reach the client's game object.
    static constexpr uint32_t kNetId = 7;

    ClientUnderAttack() : client_(EngineOptions{1, true, false, {}}) {
        const Profile& game = profiles::infinityOnline;
        registerGameScenes(client_);
        registerLobbyScenes(client_);
        client_.loadScene(lobbySceneOf(game));
        test::Pair::lobby(client_).join("127.0.0.1", std::to_string(host_.port()));
        // Each handshake message waits for the client's answer to the one before: LoadScene
        // follows Hello, and Spawn follows Ready, when the client has a scene to receive the
        // state.
        if (!pump([&] { return host_.first(uint16_t(MsgType::Hello)) != nullptr; })) throw std::runtime_error("no hello");
        NetWriter load = beginFrame(MsgType::LoadScene);
        load.text(game.sceneName);
        host_.send(finished(load));
        if (!pump([&] { return host_.first(uint16_t(MsgType::Ready)) != nullptr; })) throw std::runtime_error("no ready");
        // The first state: the client plays black, white is to move.
        Synced first;
        first.thisturn = 1;
        first.opponent = 2;
        NetWriter spawn = beginFrame(MsgType::Spawn);
        spawn.packed(kNetId);
        spawn.text(game.name);
        // With the last argument true the state is sent although the mask is 0; update passes
        // false and lets the mask choose the fields.
        writeSynced(spawn, first, 0, true);
        host_.send(finished(spawn));
        if (!pump([&] { return test::Pair::ready(client_); })) throw std::runtime_error("no side");
    }

    Controller& c() { return test::Pair::controller(client_); }
    Engine& engine() { return client_; }

    bool pump(const std::function<bool()>& done, double seconds = 60.0) {
        return test::pumpUntil([&] { step(); }, done, seconds);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // The host's update of the fields in `mask`, from the client's own values with `change` applied.
    void update(uint32_t mask, const std::function<void(Synced&)>& change) {
        // Starting from the client's own values makes `change` the only difference. The mask has
        // to name the fields it touches, or the altered value is not sent.
        Synced v = syncedOf(c().position, c().exchange);
        change(v);
        NetWriter w = beginFrame(MsgType::Update);
        w.packed(kNetId);
        writeSynced(w, v, mask, false);
        host_.send(finished(w));
    }
    void broadcast(Msg m, int side) {
        host_.send(finished(buildMessage(profiles::infinityOnline, m, kNetId, SideCode{side})));
    }
    // The move broadcast of a move, as the host sends it after a CmdSendPos.
    void move(const std::string& which, int row, int col) {
        // The mask has to cover all five fields set below; one left out would keep the client's
        // old value and describe a different move.
        update(0x178, [&](Synced& v) {
            v.selectedX = which;
            v.MoveX = cellAngles(row, col);
            v.allPosX = row;
            v.allPosY = col;
            // The raised count is what marks a move as waiting: the client's MoonTurn stays one
            // behind until the move is replayed.
            v.WorldTurn += 1;
        });
    }

private:
    void step() {
        client_.frame(1.0 / 60.0);
        host_.service();
    }
    // Declared before client_, so the client is destroyed first, while the host it is connected to
    // still exists.
    test::TestPeer host_;
    Engine client_;
};

TEST(HostileHost, TheHostsMoveIsReplayedOnTheClient) {
    ClientUnderAttack a;
    Controller& c = a.c();
    ASSERT_EQ(c.whoami, 2);
    a.move("white_pawn1", 5, 16);
    // Passes the turn to side 2, black, which is this client's own side; the move itself travelled
    // in the update before it.
    a.broadcast(Msg::RpcMoveSent, 2);
    ASSERT_TRUE(a.pump([&] { return c.exchange.MoonTurn == 1; }));
    EXPECT_EQ(*c.position.registry().at(Side::White, Kind::Pawn, 1), (Entry{{1, 5, 16}}));
    EXPECT_EQ(c.position.thisturn(), 2);
    EXPECT_EQ(c.move.turncolor, Side::Black);
    EXPECT_EQ(test::field(c, "highLightMarker2"), "row5col16");
    EXPECT_EQ(a.engine().scene()->find("row5col16")->renderer->material->color, kMarkerGrey);  // white's move
}

TEST(HostileHost, EveryHostileStateOrBroadcastIsRefusedWithNothingApplied) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // A std::function, unlike the pointers in the host's table, so the NaN case can capture
        // its value directly.
        std::function<void(ClientUnderAttack&)> attack;
        const char* logged;
        bool moveWaits = false;  // a refused move stays in the fields, waiting, and is never applied
    };
    // The first six cases alter a single replicated field, the next two send a complete move, and
    // the last two broadcast a side that does not exist. Bad single values are refused before they
    // reach the fields; an illegal move is well formed, so it is stored first and refused when its
    // replay is judged.
    const Case cases[] = {
        {"a side to move that is no side", [](ClientUnderAttack& a) { a.update(sync::thisturn, [](Synced& v) { v.thisturn = 7; }); },
         "a side to move of 7"},
        {"a target row off the ball", [](ClientUnderAttack& a) { a.update(sync::allPosX, [](Synced& v) { v.allPosX = 40; }); },
         "a target row of 40"},
        {"a capture flag of 5", [](ClientUnderAttack& a) { a.update(sync::killed, [](Synced& v) { v.killed = 5; }); },
         "a capture flag of 5"},
        {"a move count that goes back",
         [](ClientUnderAttack& a) { a.update(sync::WorldTurn, [](Synced& v) { v.WorldTurn = -3; }); },
         "a move count that goes back"},
        {"an unknown piece name",
         [](ClientUnderAttack& a) { a.update(sync::selectedX, [](Synced& v) { v.selectedX = "white_dragon1"; }); },
         "no piece \"white_dragon1\""},
        {"NaN angles", [nan](ClientUnderAttack& a) { a.update(sync::MoveX, [nan](Synced& v) { v.MoveX.y = nan; }); },
         "angles that are not numbers"},
        {"a move of this device's own piece", [](ClientUnderAttack& a) { a.move("black_pawn1", 5, 4); },
         "black_pawn1 is not a piece of the side that moves", true},
        {"an illegal move of the host's piece", [](ClientUnderAttack& a) { a.move("white_pawn1", 5, 18); },
         "white_pawn1 may not move to row5col18", true},
        {"a turn passed to no side", [](ClientUnderAttack& a) { a.broadcast(Msg::RpcMoveSent, 3); }, "no side 3"},
        {"a side drawn again as no side", [](ClientUnderAttack& a) { a.broadcast(Msg::RpcOppon, 9); }, "no side 9"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ClientUnderAttack a;
        Controller& c = a.c();
        a.engine().log().drain();
        const Snapshot before(c);
        const int turns = c.exchange.WorldTurn;
        k.attack(a);
        EXPECT_TRUE(a.pump([&] { return a.engine().log().contains(k.logged); })) << "no log line with \"" << k.logged << "\"";
        a.frames(70);  // a move let through would be replayed by now
        if (k.moveWaits) {
            // The update itself was accepted, so the count stays one higher, while the unchanged
            // MoonTurn in the board comparison shows that the move was not applied.
            EXPECT_EQ(c.exchange.WorldTurn, turns + 1);
            before.expectSameBoard(c);
        } else {
            before.expectSame(c);
            EXPECT_EQ(c.exchange.WorldTurn, turns);
        }
        // The snapshot does not compare `opponent`, so the case that broadcasts side 9 needs this
        // check to show that the client kept side 2.
        EXPECT_EQ(c.exchange.opponent, 2);
    }
}

}  // namespace
}  // namespace orb
