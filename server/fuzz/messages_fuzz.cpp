// Feeds random bytes to the service as the frames of three connections, two of them logged in. It is built only with
// -DFUZZ=ON and clang (see docs/server.md), and run by hand or by CI, not by the tests.

#include <nlohmann/json.hpp>

#include "net/wire.h"
#include "server/game_service.h"

namespace {

using server::Table;

/// Keeps what would be sent, and checks that each of it would fit in a frame of the game's.
class Recorder : public server::Session {
 public:
  void Send(int, const std::string& text) override {
    if (text.size() > kMaxMessageText) __builtin_trap();
    if (!text.empty()) last = Table::parse(text);  // Whatever the server sends must be JSON.
  }
  Table last;
};

/// A fresh server with two players, Ann and Bob, whose ids the input names as "P0" and "P1".
struct World {
  World() {
    for (Recorder& session : players) {
      const Table account = {{"UniqueId", "device-" + std::to_string(gameIds.size())},
                             {"Name", "Player"},
                             {"HeadPic", "1"},
                             {"Email", ""},
                             {"UserType", 1}};
      service.Handle(session, BingoNetPrt::Register, account.dump());
      gameIds.push_back(session.last["GameId"]);
      service.Handle(session, BingoNetPrt::Login,
                     Table{{"UniqueId", account["UniqueId"]}, {"GameId", gameIds.back()}}.dump());
    }
  }
  ~World() {
    for (Recorder& session : players) service.LogOut(session);
    service.LogOut(stranger);
  }

  std::string WithIds(std::string text) const {
    for (size_t i = 0; i < gameIds.size(); ++i) {
      const std::string mark = "P" + std::to_string(i);
      for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        text.replace(at, mark.size(), gameIds[i]);
      }
    }
    return text;
  }

  server::Database database{":memory:"};
  server::GameService service{database};
  Recorder players[2];
  Recorder stranger;
  std::vector<std::string> gameIds;
};

/// Decodes a payload as the TCP server does, and hands it to the service.
void Deliver(World& world, server::Session& session, ByteBuffer& payload) {
  const int id = payload.ReadShort();
  const auto kind = static_cast<BodyKind>(payload.ReadByte());
  const std::string text = payload.ReadString();
  if (kind != BodyKind::Text || !payload.AtEnd()) return;
  world.service.Handle(session, id, world.WithIds(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World world;
  FrameReader frames[3];
  server::Session* sessions[3] = {&world.players[0], &world.players[1], &world.stranger};
  // Each chunk is one byte that picks a connection and a length, then that many bytes of its stream.
  for (size_t at = 0; at < size;) {
    const uint8_t head = data[at++];
    const size_t length = std::min<size_t>(head >> 2, size - at);
    const int connection = (head & 3) % 3;
    frames[connection].Append({reinterpret_cast<const char*>(data + at), length});
    at += length;
    try {
      for (auto payload = frames[connection].Next(); payload; payload = frames[connection].Next()) {
        Deliver(world, *sessions[connection], *payload);
      }
    } catch (const EndOfData&) {
      frames[connection] = FrameReader();  // The server ends such a connection; a new one starts afresh.
    }
  }
  return 0;
}
