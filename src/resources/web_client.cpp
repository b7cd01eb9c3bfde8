/*
 * Runs HTTP transfers as coroutines and hands their results to waiting callbacks. Loads and
 * downloads go through Join, which lets only the first caller for a key start a routine; when the
 * transfer ends, that routine takes the whole list out of the map and gives it to TellAll.
 * Successful loads are also cached, and a cached result reaches the callback before the call
 * returns. Uploads instead keep a queue for each command and game id, which one routine sends in
 * order.
 */
#include "resources/web_client.h"

#include <fmt/core.h>

#include "core/app_const.h"
#include "core/catalogues/constants.h"
#include "core/util.h"
#include "engine/widgets/image.h"

namespace {

constexpr int kStatusOk = 200;

std::string WebRoot(const std::string& schemeAndHost) {
  return fmt::format("{}:{}/", schemeAndHost, AppConst::WebrServerPort);
}

HttpRequest CommandRequest(const std::string& cmd, const std::string& gameId, HttpHeaders headers) {
  headers["cmd"] = cmd;
  headers["gameid"] = gameId;
  return {WebRoot("http://" + AppConst::ServerIp), std::move(headers)};
}

// A failed transfer gives nullopt, which stays distinct from a successful one with an empty body.
std::optional<std::string> BodyOf(const HttpTransfer& transfer) {
  return transfer.Response().Ok() ? std::optional(transfer.Response().body) : std::nullopt;
}

/// Adds a callback to those that wait for `key`. Returns whether it is the first, which must start the transfer.
template <class Waiting>
bool Join(Waiting& waiting, const typename Waiting::key_type& key, typename Waiting::mapped_type::value_type callback) {
  waiting[key].push_back(std::move(callback));
  return waiting[key].size() == 1;
}

template <class Callbacks, class Result>
void TellAll(const Callbacks& callbacks, const Result& result, const std::string& warning) {
  for (const auto& callback : callbacks) Util::Attempt(warning, [&] { callback(result); });
}

Routine FetchVersion(HttpRequest request, Action<const std::string&> callback) {
  HttpTransfer transfer(request);
  co_await transfer.Finished();
  callback(BodyOf(transfer).value_or(""));
}

}  // namespace

void WWWResouceMannager::LoadBody(const std::string& url, BodyCallback callback, float timeOut) {
  if (allLoadedRequest.contains(url)) return callback(allLoadedRequest[url]);
  // Only the caller that starts the transfer sets the time limit; one that joins it has its
  // `timeOut` ignored.
  if (Join(allRequest, url, std::move(callback))) StartRoutine(FetchBody(url, timeOut));
}

Routine WWWResouceMannager::FetchBody(std::string url, float timeOut) {
  HttpTransfer transfer({url});
  co_await transfer.Finished(timeOut);
  const Body body = BodyOf(transfer);
  if (body) {
    allLoadedRequest[url] = body;
  } else {
    Util::LogWarning(fmt::format("wwwResManger LoadRes from {0}Error------>{1}", url, transfer.Response().error));
  }
  // The list leaves the map before any callback runs, so one that asks for the same address again
  // does not join a finished transfer: it gets the cached body, or starts a new transfer after a
  // failure.
  TellAll(allRequest.extract(url).mapped(), body,
          fmt::format("wwwResManger LoadRes from {} do callback Error------>", url));
}

void WWWResouceMannager::LoadSprite(const std::string& url, Action<const SpriteRef&> callback) {
  // The callback is given a copy of the reference, so it may call RemoveCache for this address and
  // still hold its sprite.
  if (m_AllLoaedSprite.contains(url)) return callback(SpriteRef(m_AllLoaedSprite[url]));
  if (Join(m_LoadingList, url, std::move(callback))) StartRoutine(FetchSprite(url));
}

Routine WWWResouceMannager::FetchSprite(std::string url) {
  Util::Log("request : " + url);
  HttpTransfer transfer({url});
  co_await transfer.Finished();
  const SpriteRef sprite = Decode<SpriteRef>(BodyOf(transfer)).value_or(nullptr);
  if (sprite) {
    m_AllLoaedSprite[url] = sprite;
  } else {
    Util::LogWarning("request error : " + (transfer.Response().Ok() ? "not a picture" : transfer.Response().error));
  }
  TellAll(m_LoadingList.extract(url).mapped(), sprite, "picture callback error: ");
}

void WWWResouceMannager::SetIcon(const std::string& url, const Ref<Image>& image) {
  LoadSprite(url, BindTo(image, [image](const SpriteRef& sprite) { image->sprite = sprite; }));
}

void WWWResouceMannager::UpLoadFile(const std::string& cmd, const std::string& gameId, std::string data,
                                    HttpHeaders otherData, Action<int> callback) {
  if (data.empty()) return callback(0);
  std::deque<Upload>& queue = uploadings[{cmd, gameId}];
  const bool idle = queue.empty();
  // Equal data joins the newest upload, running or waiting, and this call's `otherData` is
  // dropped. With A running, B is queued and a second B joins it, but another A is queued third,
  // since only the last entry is compared.
  if (idle || queue.back().request.formFile != data) {
    queue.push_back({CommandRequest(cmd, gameId, std::move(otherData))});
    queue.back().request.formFile = std::move(data);
  }
  queue.back().callbacks.push_back(std::move(callback));
  if (idle) StartRoutine(SendUploads({cmd, gameId}));
}

Routine WWWResouceMannager::SendUploads(CommandKey key) {
  // Held across the waits below: inserting other keys into a std::map leaves this reference valid,
  // but erasing this entry would not.
  std::deque<Upload>& queue = uploadings[key];
  for (bool more = true; more;) {
    HttpTransfer transfer(queue.front().request);
    co_await transfer.Finished();
    const int status = transfer.Response().status;
    if (status != kStatusOk) Util::LogWarning(fmt::format("upload error info :{}", status));
    // Taken after the wait, so that callers who joined meanwhile are included, and before
    // `pop_front` destroys the upload that holds them.
    const auto callbacks = std::move(queue.front().callbacks);
    queue.pop_front();
    // Decided before the callbacks run: an upload that one of them adds to an empty queue starts its own routine.
    more = !queue.empty();
    TellAll(callbacks, status == kStatusOk ? 1 : 0, "www upload file do callback error ----->>>>");
  }
}

void WWWResouceMannager::DownloadBody(const std::string& cmd, const std::string& gameId, HttpHeaders otherData,
                                      BodyCallback callback) {
  // The key leaves out `otherData`, so a call made during a running download shares the result
  // fetched with the first call's headers.
  if (Join(downloadings, {cmd, gameId}, std::move(callback))) {
    StartRoutine(FetchFile({cmd, gameId}, CommandRequest(cmd, gameId, std::move(otherData))));
  }
}

Routine WWWResouceMannager::FetchFile(CommandKey key, HttpRequest request) {
  HttpTransfer transfer(request);
  co_await transfer.Finished();
  TellAll(downloadings.extract(key).mapped(), BodyOf(transfer), "www download file do callback error ----->>>>");
}

void WWWResouceMannager::CheckVersion(Action<const std::string&> callback) {
  const std::string url = WebRoot(AppConst::IsLocal ? "http://" + AppConst::ServerIp : AppConst::WebHost);
  Util::LogWarning("check version for url:------>>>>" + url);
  const HttpHeaders headers{{"cmd", ProjectContString::cmd_CheckApkVesion}, {"channle", ToString(AppConst::Channel)}};
  StartRoutine(FetchVersion({url, headers}, std::move(callback)));
}
