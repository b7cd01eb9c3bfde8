/*
 * Brings one file down on the calling thread. `TransferItem` first looks at the target and the
 * final path, then has `RangeRequest` append to the temporary file whatever the server sends
 * beyond its present length, and finally puts the content at the final path. An interrupted or
 * failed request leaves the temporary file behind, and the next call goes on from it.
 */
#include "resources/download_transfer.h"

#include <filesystem>
#include <fstream>

#include "engine/base/files.h"
#include "engine/http/http.h"

namespace fs = std::filesystem;

namespace {

constexpr float kSmallestReportedStep = 0.01f;
constexpr int kRangeNotSatisfiable = 416;

/// One request for the rest of an item's file.
class RangeRequest {
 public:
  RangeRequest(const DownloadItem& item, const std::function<void(float)>& report) : m_Item(item), m_Report(report) {}

  /// Sets `interruption` when it gave up because the item's target changed.
  HttpResponse Run(int64_t from) {
    const HttpStream stream{m_Item.url, from, [&](const HttpStream::Head& head) { Begin(head, from); },
                            [&](std::string_view bytes) { Append(bytes); }, [&] { return Interrupted(); }};
    const HttpResponse response = stream.Run();
    // Closing flushes buffered bytes, so a write can still fail here and the stream is tested
    // afterwards. Closing a stream that was never opened would itself set the fail state.
    if (m_File.is_open()) m_File.close();
    if (!m_File) throw std::runtime_error("cannot write " + m_Item.tempPath);
    return response;
  }

  std::optional<DownLoadState> interruption;

 private:
  bool Interrupted() {
    const DownLoadState target = m_Item.targetSate;
    if (target != DownLoadState::Downing) interruption = target;
    return interruption.has_value();
  }

  void Begin(const HttpStream::Head& head, int64_t from) {
    // An earlier offset only costs repeated bytes, but a later one would leave a gap. With `from`
    // at 1000, an offset of 0 empties the file below and 1000 keeps it.
    if (head.offset > from) throw std::runtime_error("the server skipped a part of the file");
    fs::create_directories(fs::path(m_Item.tempPath).parent_path());
    m_File.open(m_Item.tempPath, std::ios::binary | std::ios::app);
    fs::resize_file(m_Item.tempPath, head.offset);  // A server that ignores the range starts over.
    m_Have = head.offset;
    // The length covers only the part being sent: offset 400 and length 600 make 1000. An unknown
    // length gives 0, which keeps the fraction at 0.
    m_Total = head.length ? head.offset + *head.length : 0;
    m_Report(Fraction());
  }

  void Append(std::string_view bytes) {
    if (!m_File.write(bytes.data(), std::ssize(bytes))) throw std::runtime_error("cannot write " + m_Item.tempPath);
    m_Have += std::ssize(bytes);
    // The step keeps small chunks from each causing a report. The last stretch up to 1 may
    // therefore go unreported.
    if (Fraction() > m_Reported + kSmallestReportedStep) m_Report(m_Reported = Fraction());
  }

  float Fraction() const { return m_Total > 0 ? static_cast<float>(m_Have) / m_Total : 0; }

  const DownloadItem& m_Item;
  const std::function<void(float)>& m_Report;
  std::ofstream m_File;
  int64_t m_Have = 0;
  int64_t m_Total = 0;
  float m_Reported = 0;
};

}  // namespace

DownLoadState TransferItem(const DownloadItem& item, const std::function<void(float)>& report) {
  if (const DownLoadState target = item.targetSate; target != DownLoadState::Downing) return target;
  if (fs::exists(item.path)) return DownLoadState::Finish;
  report(0);
  RangeRequest request(item, report);
  const int64_t from = BytesAlreadyDown(item.tempPath);
  HttpResponse response = request.Run(from);
  // What we hold is as long as the file or longer, and nothing tells whether it is the same.
  if (from > 0 && response.status == kRangeNotSatisfiable) response = request.Run(0);
  if (!response.Ok()) {
    // Looked at only when the response is not Ok, so a stop that comes too late to break the
    // request still ends in `Finish`.
    if (request.interruption) return *request.interruption;
    throw std::runtime_error(response.error);
  }
  Files::Replace(item.path, Files::Read(item.tempPath));
  // Removed last, so that the downloaded bytes survive when putting the file in place throws.
  fs::remove(item.tempPath);
  return DownLoadState::Finish;
}

int64_t BytesAlreadyDown(const std::string& tempPath) {
  std::error_code missing;
  const auto size = fs::file_size(tempPath, missing);
  return missing ? 0 : static_cast<int64_t>(size);
}
