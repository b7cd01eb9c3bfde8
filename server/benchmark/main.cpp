// Holds many connections to a server on loopback, each sending a heartbeat and a full update every second (a real game
// sends far less), and prints how long the replies took; then asks the dearest questions on a database of many
// players, and compares the cost of a rate's charge among few clients and among many.

#include <fmt/core.h>
#include <sys/resource.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>

#include "net/wire.h"
#include "server/benchmark/questions.h"
#include "server/rate.h"
#include "server/tcp_server.h"

namespace {

using asio::ip::tcp;
using server::Table;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kConnections = 500;
constexpr int kSeconds = 10;
constexpr double kTargetP99Ms = 50;

class Player {
 public:
  Player(asio::io_context& io, int port, int number) : m_Socket(io) {
    m_Socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
    m_Socket.set_option(tcp::no_delay(true));
    const Table account = {{"UniqueId", fmt::format("device-{}", number)},
                           {"Name", "Player"},
                           {"HeadPic", "1"},
                           {"Email", ""},
                           {"UserType", 1}};
    Ask(BingoNetPrt::Login, Ask(BingoNetPrt::Register, account.dump()));
  }

  /// The reply times in milliseconds, each from when its request was due, so that a stall hides none.
  std::vector<double> Play(Clock::time_point start) {
    std::vector<double> times;
    for (int second = 0; second < kSeconds; ++second) {
      const Table detail = {{"Level", second},  {"Coin", 10000 + second},         {"Diamon", 300},
                            {"Key", 10},        {"Power", std::string(200, 'p')}, {"Classpass", std::string(100, 'c')},
                            {"Version", second}};
      times.push_back(Timed(start + second * 1s, BingoNetPrt::HeartBet, ""));
      times.push_back(Timed(start + second * 1s + 500ms, BingoNetPrt::UpdatePlayerDetail, detail.dump()));
    }
    return times;
  }

 private:
  double Timed(Clock::time_point due, int id, const std::string& text) {
    std::this_thread::sleep_until(due);
    Ask(id, text);
    return std::chrono::duration<double, std::milli>(Clock::now() - due).count();
  }

  std::string Ask(int id, const std::string& text) {
    asio::write(m_Socket, asio::buffer(TextFrame(id, text)));
    std::optional<ByteBuffer> payload = m_Frames.Next();
    for (std::array<char, 2048> bytes; !payload; payload = m_Frames.Next()) {
      m_Frames.Append({bytes.data(), m_Socket.read_some(asio::buffer(bytes))});
    }
    const int repliedId = payload->ReadShort();
    payload->ReadByte();
    std::string reply = payload->ReadString();
    if (repliedId != id || !(reply.empty() || reply.starts_with(R"({"Code":1)"))) {
      throw std::runtime_error(fmt::format("message {} was answered by {} {}", id, repliedId, reply));
    }
    return reply;
  }

  tcp::socket m_Socket;
  FrameReader m_Frames;
};

std::vector<double> SortedReplyTimes(const std::filesystem::path& folder) {
  server::Database database(folder / "server.db");
  // Its players all sign up at once, as no home network's do.
  const server::RateLimit allAtOnce{kConnections, 1};
  server::GameService service(database, {allAtOnce, allAtOnce});
  const server::TcpServer tcpServer(service, "127.0.0.1", 0, server::TcpServer::kDefaultIdleLimit,
                                    {.perAddress = kConnections});

  asio::io_context io;
  std::vector<Player> players;
  for (int number = 0; number < kConnections; ++number) players.emplace_back(io, tcpServer.Port(), number);

  const Clock::time_point start = Clock::now() + 1s;
  std::vector<std::future<std::vector<double>>> runs;
  for (int number = 0; number < kConnections; ++number) {
    runs.push_back(
        std::async(std::launch::async, &Player::Play, &players[number], start + number * 1000ms / kConnections));
  }
  std::vector<double> times;
  for (auto& run : runs) std::ranges::copy(run.get(), std::back_inserter(times));
  std::ranges::sort(times);
  return times;
}

/// The time of a charge to a fresh key, in nanoseconds, with this many keys that are still refilling.
double ChargeTime(size_t refilling) {
  // Each charge leaves its key refilling for longer than the run.
  server::KeyedRates<1> rates({server::RateLimit{2, 1e-6}});
  const auto now = Clock::now();
  for (size_t key = 0; key < refilling; ++key) rates.Take(fmt::format("{:08}", key), 0, now);
  constexpr size_t kCharges = 5'000;  // Few enough that the 100 keys and these stay short of a look through them.
  std::vector<std::string> keys;
  for (size_t key = 0; key < kCharges; ++key) keys.push_back(fmt::format("new-{:08}", key));
  const auto start = Clock::now();
  for (const std::string& key : keys) rates.Take(key, 0, now);
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kCharges;
}

/// A charge must cost about the same however many clients have been charged, so that many cannot slow the others.
bool RatesCostTheSameAtAnySize() {
  constexpr double kMostRatio = 4;
  const double few = ChargeTime(100);
  const double many = ChargeTime(20'000);
  fmt::print("a rate charge: {:.0f} ns beside 100 refilling keys, {:.0f} ns beside 20000: {:.1f} times (limit {})\n",
             few, many, many / few, kMostRatio);
  return many / few < kMostRatio;
}

/// Both ends of every connection are in this process, which takes more descriptors than the usual limit.
void AllowManyFiles() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main() try {
  AllowManyFiles();
  std::string folder = std::filesystem::temp_directory_path() / "lumenfold-benchmark-XXXXXX";
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot create " + folder);
  const std::vector<double> times = SortedReplyTimes(folder);
  const bool questionsWithin = MeasureQuestions(folder);
  std::filesystem::remove_all(folder);

  const double p99 = times[times.size() * 99 / 100];
  fmt::print("{} connections, {} replies in {} s: p50 {:.2f} ms, p99 {:.2f} ms (target {} ms), max {:.2f} ms\n",
             kConnections, times.size(), kSeconds, times[times.size() / 2], p99, kTargetP99Ms, times.back());
  const bool ratesHold = RatesCostTheSameAtAnySize();
  return p99 < kTargetP99Ms && questionsWithin && ratesHold ? 0 : 1;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
