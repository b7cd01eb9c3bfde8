/*
 * Carries out one request, either by reading a local file or by driving a libcurl multi handle
 * that holds a single easy handle. The constructor sets everything up, and each pump then lets
 * libcurl call Receive, which hands the body to the owner's callback. The request is over once
 * m_Ended is set, and the first error recorded is the one that stays. A setup failure is reported
 * the same way, so the owner learns of it from its first pump.
 */
#include "engine/http/curl_session.h"

#include <fmt/core.h>

#include <cinttypes>

#include "engine/base/application.h"
#include "engine/base/files.h"

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr char kNoNetwork[] = "the network is not reachable";
constexpr int kPartialContent = 206;
constexpr int kFirstErrorStatus = 400;
constexpr long kConnectSeconds = 15;
constexpr long kStallSeconds = 30;
constexpr long kMostRedirects = 5;
// Bounds the time that a fast sender can take from one frame.
constexpr int kMostRoundsPerPump = 64;

// The explicit count of 3 makes the zero character part of the set; it would cut the header short
// when passed as a C string.
bool BreaksHeader(std::string_view text) { return text.find_first_of("\r\n\0", 0, 3) != std::string_view::npos; }

std::string WithBlanksEscaped(std::string url) {
  for (size_t at = url.find(' '); at != std::string::npos; at = url.find(' ', at)) url.replace(at, 1, "%20");
  return url;
}

}  // namespace

CurlSession::CurlSession(const HttpRequest& request, HttpResponse& response,
                         std::function<void(std::string_view)> onData)
    : m_Response(response), m_OnData(std::move(onData)) {
  // Such a request leaves the curl handles null, which the destructor and Head allow for. The rest
  // of the URL is used as the path without any unescaping.
  if (request.url.starts_with(kFileScheme)) {
    m_LocalFile = request.url.substr(kFileScheme.size());
    return;
  }
  // Runs once for the whole program, and later sessions reuse its result.
  static const CURLcode setUp = curl_global_init(CURL_GLOBAL_DEFAULT);
  m_Multi = curl_multi_init();
  m_Easy = curl_easy_init();
  if (setUp != CURLE_OK || !m_Multi || !m_Easy) {
    Fail("cannot start a transfer");
    return;
  }
  Configure(request);
  AddHeaders(request.headers);
  curl_multi_add_handle(m_Multi, m_Easy);
}

CurlSession::~CurlSession() {
  // The easy handle must leave the multi handle before either is freed. The header list and the
  // form go last because libcurl uses them without copying them.
  if (m_Multi && m_Easy) curl_multi_remove_handle(m_Multi, m_Easy);
  curl_easy_cleanup(m_Easy);
  curl_multi_cleanup(m_Multi);
  curl_slist_free_all(m_Headers);
  curl_mime_free(m_Form);
}

void CurlSession::Configure(const HttpRequest& request) {
  curl_easy_setopt(m_Easy, CURLOPT_URL, WithBlanksEscaped(request.url).c_str());
  curl_easy_setopt(m_Easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(m_Easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(m_Easy, CURLOPT_MAXREDIRS, kMostRedirects);
  curl_easy_setopt(m_Easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(m_Easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(m_Easy, CURLOPT_QUICK_EXIT, 1L);  // Cancelling must not wait for a slow name lookup.
  curl_easy_setopt(m_Easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  // Nothing limits the total time. A transfer fails when it stays below 1 byte a second for 30
  // seconds, so a slow but steady one may go on.
  curl_easy_setopt(m_Easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(m_Easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(m_Easy, CURLOPT_WRITEFUNCTION, Receive);
  // libcurl keeps this pointer, so the session must stay at its address.
  curl_easy_setopt(m_Easy, CURLOPT_WRITEDATA, this);
  if (!request.formFile) return;
  m_Form = curl_mime_init(m_Easy);
  curl_mimepart* field = curl_mime_addpart(m_Form);
  curl_mime_name(field, "file");
  curl_mime_filename(field, "file.dat");
  // libcurl copies the bytes, so the request need not outlive the constructor.
  curl_mime_data(field, request.formFile->data(), request.formFile->size());
  curl_easy_setopt(m_Easy, CURLOPT_MIMEPOST, m_Form);
}

void CurlSession::AddHeaders(const HttpHeaders& headers) {
  for (const auto& [name, value] : headers) {
    if (BreaksHeader(name) || BreaksHeader(value)) return Fail("a header holds a line break");
    // "name;" is how libcurl is told to send an empty value.
    m_Headers = curl_slist_append(m_Headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
  }
  curl_easy_setopt(m_Easy, CURLOPT_HTTPHEADER, m_Headers);
}

bool CurlSession::Pump() {
  if (m_LocalFile && !m_Ended) {
    try {
      m_OnData(Files::Read(*m_LocalFile));
      m_Ended = true;
    } catch (...) {
      Fail(CurrentExceptionText());
    }
  }
  // Comes after the local read, which has ended the request by now and so works without a network.
  if (!Application::Get().networkReachable) Fail(kNoNetwork);

  // Forces the first round; further rounds follow only while the last one brought data.
  m_Received = true;
  for (int round = 0; round < kMostRoundsPerPump && !m_Ended && std::exchange(m_Received, false); ++round) {
    int count = 0;
    if (const CURLMcode code = curl_multi_perform(m_Multi, &count); code != CURLM_OK) Fail(curl_multi_strerror(code));
    if (const CURLMsg* message = curl_multi_info_read(m_Multi, &count)) Finish(message->data.result);
  }
  return m_Ended;
}

void CurlSession::WaitForActivity(int milliseconds) { curl_multi_poll(m_Multi, nullptr, 0, milliseconds, nullptr); }

void CurlSession::Fail(std::string error) {
  if (!std::exchange(m_Ended, true)) m_Response.error = std::move(error);
}

void CurlSession::Finish(CURLcode result) {
  // The status is looked at before libcurl's result, so a 404 that also breaks off is reported as
  // "HTTP status 404".
  m_Response.status = Head().status;
  if (m_Response.status >= kFirstErrorStatus) Fail(fmt::format("HTTP status {}", m_Response.status));
  if (result != CURLE_OK) Fail(curl_easy_strerror(result));
  m_Ended = true;
}

HttpStream::Head CurlSession::Head() const {
  if (!m_Easy) return {};
  long status = 0;
  curl_off_t length = -1;
  curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(m_Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  HttpStream::Head head{static_cast<int>(status)};
  if (length >= 0) head.length = length;
  curl_header* range = nullptr;
  if (status == kPartialContent &&
      curl_easy_header(m_Easy, "Content-Range", 0, CURLH_HEADER, -1, &range) == CURLHE_OK) {
    // "bytes 500-999/1000" gives an offset of 500. Text that does not match leaves it at 0.
    std::sscanf(range->value, "bytes %" SCNd64, &head.offset);
  }
  return head;
}

size_t CurlSession::Receive(char* bytes, size_t, size_t count, void* session) {
  CurlSession& self = *static_cast<CurlSession*>(session);
  self.m_Received = true;
  try {
    // The body of an error answer is dropped but counted as taken, so the transfer runs on to
    // Finish.
    if (self.Head().status < kFirstErrorStatus) self.m_OnData({bytes, count});
    return count;
  } catch (...) {  // Nothing may be thrown through libcurl.
    self.Fail(CurrentExceptionText());
    return CURL_WRITEFUNC_ERROR;
  }
}
