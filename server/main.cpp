#include <malloc.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "server/tcp_server.h"
#include "server/web_server.h"

namespace {

struct Options {
  std::string database = "lumenfold-server.db";
  std::string address = "127.0.0.1";
  uint16_t port = 23657;
  uint16_t httpPort = 33218;
  server::WebSettings web;
};

void ServeUntilStopped(const Options& options) {
  // Blocked before any thread starts, so that only the wait below hears them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::filesystem::create_directories(std::filesystem::absolute(options.database).parent_path());
  server::Database database(options.database);
  server::GameService service(database);
  const server::WebServer web(database, options.web, options.address, options.httpPort);
  const server::TcpServer tcp(service, options.address, options.port);
  // Written as plain text: a greeting that cannot be written must not stop the server.
  std::printf("listening on %s port %d http-port %d\n", options.address.c_str(), tcp.Port(), web.Port());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) try {
  // Each web connection has a thread, and each thread would take memory from an arena of its own, which keeps the
  // photos it held, megabytes each, once they are freed. Two arenas share what they keep among all threads. (Giving
  // each buffer back at once instead costs the thread that answers the games its pace.)
  mallopt(M_ARENA_MAX, 2);
  Options options;
  CLI::App app("The Lumenfold Bingo server, for one machine or a home network.");
  app.option_defaults()->always_capture_default();
  app.add_option("--db", options.database, "The file that holds everything the server keeps");
  app.add_option("--port", options.port, "The game's TCP port; 0 for any free one");
  app.add_option("--http-port", options.httpPort, "The port of the web commands and the file service; 0 for any");
  app.add_option("--files", options.web.files, "The folder that the file service serves");
  app.add_option("--listen", options.address, "The address to listen on. Whoever reaches it can replace uploads");
  app.add_option("--app-version", options.web.appVersion, "The newest version of the game");
  app.add_option("--offer-wall-skip", options.web.offerWallSkipPercent, "Percent of installs that skip the offer wall")
      ->check(CLI::Range(0, 100));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& error) {
    // One line, as the game gives, instead of the library's own two and its exit code.
    std::fprintf(stderr, "lumenfold-server: %s\n", error.what());
    return 1;
  }

  ServeUntilStopped(options);
} catch (const std::exception& error) {
  std::fprintf(stderr, "lumenfold-server: %s\n", error.what());
  return 1;
}
