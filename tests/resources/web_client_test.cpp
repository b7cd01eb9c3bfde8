/*
 * Runs the web client against a local HTTP server and checks what its callbacks receive. The
 * fixture's handlers answer requests and record what reached them, while callbacks append to a
 * result list and the tests step the engine until that list is long enough. Handlers and tests
 * share the request counter, the stall flag and the upload list, so the first two are atomic and
 * the list is guarded by a mutex.
 */
#include "resources/web_client.h"

#include "core/app_const.h"
#include "core/util.h"
#include "engine/base/application.h"
#include "engine/base/files.h"
#include "support/engine_test.h"
#include "support/web_server.h"

using httplib::Request;
using httplib::Response;
using namespace testing;

namespace {

using Text = std::optional<std::string>;

class WebClient : public Test {
 protected:
  void SetUp() override {
    server.Get("/file", [this](const Request&, Response& reply) {
      // Counted before the stall, so a test can tell that a request has arrived while its answer
      // is still held back.
      ++requests;
      while (stalled) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      reply.set_content("0123456789", "text/plain");
    });
    server.Get("/", [](const Request& request, Response& reply) {
      // The reply spells out the headers received: cmd "getplazz" with gameid "7" comes back as
      // "getplazz/7".
      const auto header = [&](const char* name) { return request.get_header_value(name); };
      reply.set_content(header("cmd") + "/" + header("gameid") + header("channle"), "text/plain");
    });
    server.Post("/", [this](const Request& request, Response& reply) {
      const std::lock_guard hold(lock);
      uploads.push_back(request.get_file_value("file").content);
      // 201 is a success by HTTP's own classes, yet the upload test expects the client to report
      // it as 0.
      reply.status = uploads.back() == "refused" ? 201 : 200;
    });
    server.Start();
    AppConst::IsLocal = true;
    AppConst::ServerIp = "127.0.0.1";
    AppConst::WebrServerPort = server.port;
  }

  bool Await(size_t count) {
    return StepUntil([&] { return results.size() >= count; });
  }

  std::atomic<int> requests = 0;
  std::atomic<bool> stalled = false;
  std::mutex lock;
  std::vector<std::string> uploads;
  std::vector<Text> results;
  const ::Action<const Text&> note = [this](const Text& text) { results.push_back(text); };
  WWWResouceMannager& web = WWWResouceMannager::instance();
  // Declared last, so it is destroyed first, while the members that its handlers capture still
  // exist.
  TestWebServer server;
};

TEST_F(WebClient, OneTransferServesEveryCallerAndOnlySuccessIsKept) {
  const std::string url = server.Url("/file");
  stalled = true;
  web.LoadRes<std::string>(url, note, 1);
  // The first caller is given nullopt while the server is still stalling, so the client gave up by
  // itself.
  EXPECT_TRUE(StepUntil([&] { return requests == 1 && !results.empty(); }));
  stalled = false;

  // A callback that throws must not keep the next waiting caller from its result; its error is
  // collected once at the end.
  web.LoadRes<std::string>(url, [](const Text&) { throw std::runtime_error("broken callback"); });
  web.LoadRes<std::string>(url, note);
  ASSERT_TRUE(Await(2));
  web.LoadRes<std::string>(url, note);
  web.LoadRes<std::string>(server.Url("/missing"), note);
  ASSERT_TRUE(Await(4));
  EXPECT_THAT(results, ElementsAre(std::nullopt, "0123456789", "0123456789", std::nullopt));
  // One request timed out and one succeeded. The load after the success added none, and "/missing"
  // has no counting handler.
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(TakeGuardedErrors().size(), 1u);
}

TEST_F(WebClient, AnUploadWithOtherDataIsSentAfterTheRunningOne) {
  const std::string binary("a\0b", 3);
  // Empty data fails without reaching the server, the second binary shares the running upload, and
  // "refused" waits its turn. The last binary is sent afresh, because the upload it equals is
  // over.
  for (const std::string& data : std::vector<std::string>{"", binary, binary, "refused", binary}) {
    web.UpLoadFile("upplazz", "7", data, {}, [this](int ok) { note(std::to_string(ok)); });
  }
  ASSERT_TRUE(Await(5));
  EXPECT_THAT(results, ElementsAre("0", "1", "1", "0", "1"));
  const std::lock_guard hold(lock);
  EXPECT_THAT(uploads, ElementsAre(binary, "refused", binary));
}

TEST_F(WebClient, CommandsTravelInHeadersThatCannotBeForged) {
  const auto noteDownload = [this](int ok, const std::string& bytes) { note(std::to_string(ok) + bytes); };
  web.DownloadFile<std::string>("getplazz", "7", {}, noteDownload);
  web.DownloadFile<SpriteRef>("getpic", "7", {},
                              [this](int ok, const SpriteRef&) { note("picture" + std::to_string(ok)); });
  // The line break would start a second cmd header, so the expected result is a plain 0 with no
  // bytes.
  web.DownloadFile<std::string>("getplazz", "7\r\ncmd: uppic", {}, noteDownload);
  web.CheckVersion(note);
  ASSERT_TRUE(Await(4));
  Application::Get().networkReachable = false;
  web.CheckVersion(note);
  ASSERT_TRUE(Await(5));
  EXPECT_THAT(results, UnorderedElementsAre("1getplazz/7", "picture0", "0", "ckvr/None", ""));
}

TEST_F(WebClient, LoadsAPictureFromAFileWithoutANetworkAndKeepsItUntilForgotten) {
  Application::Get().networkReachable = false;
  const std::filesystem::path file = TestFolder() / "my 100% face.png";
  const std::string url = Util::GetFilePathToWWWPath(file);
  const auto load = [&] {
    web.LoadSprite(url, [this](const SpriteRef& sprite) { note(sprite ? "picture" : "none"); });
    StepFrames();
  };
  Files::Replace(file, EncodePng(Bitmap(4, 4)));
  load();
  std::filesystem::remove(file);
  // The file is gone by now, so this picture can only come from the cache.
  load();
  web.RemoveCache(url);
  load();
  EXPECT_THAT(results, ElementsAre("picture", "picture", "none"));
}

TEST_F(WebClient, AStreamResumesAtItsOffsetAndCanBeCancelledWhileNothingArrives) {
  HttpStream::Head head;
  std::string body;
  HttpStream stream{server.Url("/file"), 4, [&](const auto& told) { head = told; }, [&](auto piece) { body += piece; }};
  EXPECT_EQ(stream.Run().error, "");
  EXPECT_THAT(head, FieldsAre(206, 4, Optional(6)));
  EXPECT_EQ(body, "456789");

  stalled = true;
  // The first run made request one, so this turns true only once the server is holding the second.
  stream.isCancelled = [this] { return requests == 2; };
  EXPECT_EQ(stream.Run().error, "cancelled");
  stalled = false;
}

}  // namespace
