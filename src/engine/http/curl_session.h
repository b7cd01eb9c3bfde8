#pragma once

#include <curl/curl.h>

#include "engine/http/http.h"

/// One request on libcurl, which its owner pumps. For this folder only.
class CurlSession {
 public:
  /// The outcome goes to `response`, which must outlive the session; the body goes to `onData`.
  CurlSession(const HttpRequest& request, HttpResponse& response, std::function<void(std::string_view)> onData);
  CurlSession(const CurlSession&) = delete;
  ~CurlSession();

  /// Does what can be done without blocking. Returns whether the request has ended.
  bool Pump();
  bool Ended() const { return m_Ended; }
  void WaitForActivity(int milliseconds);
  /// Ends the request with this error, unless it has ended already.
  void Fail(std::string error);
  /// Valid from the first piece of the body on.
  HttpStream::Head Head() const;

 private:
  void Configure(const HttpRequest& request);
  void AddHeaders(const HttpHeaders& headers);
  void Finish(CURLcode result);
  static size_t Receive(char* bytes, size_t, size_t count, void* session);

  HttpResponse& m_Response;
  std::function<void(std::string_view)> m_OnData;
  std::optional<std::string> m_LocalFile;
  bool m_Ended = false;
  bool m_Received = false;
  CURLM* m_Multi = nullptr;
  CURL* m_Easy = nullptr;
  curl_slist* m_Headers = nullptr;
  curl_mime* m_Form = nullptr;
};
