/*
 * Offers two ways to drive a CurlSession: HttpTransfer advances by polling and collects the body,
 * while HttpStream::Run blocks its thread and passes each piece to callbacks.
 */
#include "engine/http/http.h"

#include <fmt/core.h>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/shutdown.h"
#include "engine/http/curl_session.h"

namespace {
constexpr int kCancelCheckMilliseconds = 20;
}

HttpTransfer::HttpTransfer(const HttpRequest& request)
    : m_Session(std::make_unique<CurlSession>(request, m_Response,
                                              [this](std::string_view piece) { m_Response.body += piece; })) {
  Poll();
}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::Poll() { return m_Session->Pump(); }

Wait HttpTransfer::Finished(float timeOut) {
  return Until([this, timeOut, start = Clock::RealTime()] {
    // Polling comes before the clock, so an answer that is ready on the last check still counts.
    if (Poll()) return true;
    const bool late = timeOut > 0 && Clock::RealTime() - start > timeOut;
    if (late) m_Session->Fail("timed out");
    return late;
  });
}

float HttpTransfer::Progress() const {
  if (m_Session->Ended()) return 1;
  const int64_t length = m_Session->Head().length.value_or(0);
  return length > 0 ? Clamp01(static_cast<float>(m_Response.body.size()) / static_cast<float>(length)) : 0;
}

HttpResponse HttpStream::Run() const {
  HttpRequest request{url};
  if (from > 0) request.headers["Range"] = fmt::format("bytes={}-", from);

  HttpResponse response;
  std::optional<CurlSession> session;
  bool headTold = false;
  const auto tellHead = [&] {
    // The flag is set before the call, so an onHead that throws is not called again.
    if (!std::exchange(headTold, true) && onHead) onHead(session->Head());
  };
  session.emplace(request, response, [&](std::string_view piece) {
    tellHead();
    if (onData) onData(piece);
  });

  while (!session->Pump()) {
    session->WaitForActivity(kCancelCheckMilliseconds);
    if (Shutdown::Begun() || (isCancelled && isCancelled())) session->Fail("cancelled");
  }
  try {
    // An empty body never reaches the data callback, so its head is told here.
    if (response.Ok()) tellHead();
  } catch (...) {
    response.error = CurrentExceptionText();
  }
  return response;
}
