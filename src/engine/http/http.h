#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/routine.h"

// The HTTP loader. Nothing here throws: every failure, an unreachable network included, ends in an error text.

using HttpHeaders = std::map<std::string, std::string>;

struct HttpRequest {
  /// "http://", "https://", or "file://" followed by a plain path.
  std::string url;
  /// A name or value with a line break is refused.
  HttpHeaders headers;
  /// When set, the request is a multipart POST with these bytes in the field "file"; otherwise a GET.
  std::optional<std::string> formFile;
};

struct HttpResponse {
  bool Ok() const { return error.empty(); }

  /// 0 when no answer came.
  int status = 0;
  /// Set when the transfer failed or was cut short, and for a status of 400 or more.
  std::string error;
  std::string body;
};

/// A request in progress on the main thread. It moves on whenever it is polled, and is cancelled when destroyed.
///
///     HttpTransfer transfer({url});
///     co_await transfer.Finished();
///     if (transfer.Response().Ok()) Use(transfer.Response().body);
class HttpTransfer {
 public:
  explicit HttpTransfer(const HttpRequest& request);
  ~HttpTransfer();

  /// Does the work that is ready, without blocking. Returns whether the transfer has ended.
  bool Poll();
  /// A wait for a routine that polls once a frame. It gives up after `timeOut` real seconds, if that is positive.
  Wait Finished(float timeOut = -1);
  /// The part of the body received, from 0 to 1.
  float Progress() const;
  /// Complete once the transfer has ended.
  const HttpResponse& Response() const { return m_Response; }

 private:
  HttpResponse m_Response;
  std::unique_ptr<class CurlSession> m_Session;
};

/// A blocking GET for worker threads that hands over the body piece by piece.
struct HttpStream {
  struct Head {
    int status = 0;
    /// Where in the file this body starts: 0 when the server ignored the range.
    int64_t offset = 0;
    /// The length of this body, when the server says.
    std::optional<int64_t> length;
  };

  /// Runs to the end. The response's body stays empty; a body shorter than announced is an error.
  HttpResponse Run() const;

  std::string url;
  /// When positive, asks for the bytes from this one on. A server that has none left answers 416.
  int64_t from = 0;
  /// Called once before the body, also an empty one, unless the status is an error. An exception from either of
  /// these two ends the transfer and becomes its error.
  std::function<void(const Head&)> onHead;
  std::function<void(std::string_view)> onData;
  /// Asked many times a second, also while nothing arrives. The program's exit cancels too.
  std::function<bool()> isCancelled;
};
