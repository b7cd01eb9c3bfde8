#pragma once

#include <memory>
#include <string>
#include <vector>

/// A file service on loopback that misbehaves on request. Creating it points `AppConst::ResUpdateUrl` at it.
class FileService {
 public:
  struct Faults {
    /// Drops the connection on reaching this byte of a file, if it is not negative.
    int cutAt = -1;
    /// Waits at this byte of a file until the faults are changed, if it is not negative.
    int holdAt = -1;
    bool ignoreRange = false;
    bool omitLength = false;
  };

  FileService();
  ~FileService();

  /// `name` is relative to `AppConst::ResUpdateUrl`.
  void Put(const std::string& name, std::string bytes);
  /// Offers what the build made for the real file service.
  void PutBuiltFiles();
  void SetFaults(Faults faults);
  /// The names asked for since the last call; a range is shown as "name@300".
  std::vector<std::string> TakeRequests();

 private:
  struct State;
  std::unique_ptr<State> m_State;
};
