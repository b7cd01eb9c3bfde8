#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singleton.h"

/// Gets the resources ready at the start. In pack mode it extracts the packaged packs on the first run of an app
/// version and fetches those that the file service has changed; then it starts the asset loader. It tells of its
/// progress on the bus, and ends with `InitGameResFinish` whether or not the update succeeded.
///
/// A "files.txt" has a line "path|MD5" for each file of the resource folder.
class GameManager : public SingleObject<GameManager> {
 public:
  using Lines = std::vector<std::string>;

  /// `updateFail` gets the path of the file that could not be updated, or "" when the list could not be had.
  void Init(Action<> updateFinish = {}, Action<const std::string&> updateFail = {});

  /// Leaves out malformed lines, and paths that would lead out of the resource folder.
  static std::map<std::string, std::string> GetFilesNameToMd5Code(const Lines& files);
  /// The listed paths whose file under `localDir` is missing or different, each once, in the order of the list.
  static Lines GetNeedUpdateFiles(const Lines& serverFiles, const std::string& localDir);
  static Lines GetFileList(const Lines& files);
  static Lines GetLostFiles(const std::string& dir, Lines paths);

  /// Whether the pipeline has finished.
  static inline bool initialize = false;

 private:
  void Awake() override;

  void CheckExtractResource();
  Routine CheckNeedExtractResource();
  Routine StartExtractGameResource(Lines files, bool& complete);
  bool ExtractFile(const std::string& path) const;

  void DoUpdateResourceFormServer();
  void CheckNeedUpdateRes(Action<bool> callback);
  Routine DoCheckUpdateResource();
  Routine UpdateFiles(Lines paths, std::map<std::string, std::string> md5s, std::string query);
  void OnUpdateFailed(const std::string& file);

  void DoInitResouceManger();
  void OnInitialize();

  Action<> onUpDateFinish;
  Action<const std::string&> onUpdateFailed;
  /// The resource folder, and the packaged data folder.
  std::string dataPath;
  std::string resPath;
  std::string nowUpateVersionCode;
};
