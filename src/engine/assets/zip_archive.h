#pragma once

#include <memory>
#include <string>
#include <vector>

struct zip;

/// A zip file, in memory or on the disk. Anything wrong with it throws `ContentError`, naming the file.
class ZipArchive {
 public:
  struct File {
    std::string name;
    std::string bytes;
    bool compress = true;
  };

  /// The bytes of an archive. The same files always give the same bytes.
  static std::string Write(const std::vector<File>& files);

  ZipArchive(std::string bytes, std::string name);
  explicit ZipArchive(std::string path);
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;
  ~ZipArchive();

  const std::string& name() const { return m_Name; }
  /// The file's bytes, checked against its checksum.
  std::string Read(const std::string& file) const;

 private:
  std::string m_Bytes;
  std::string m_Name;
  zip* m_Archive = nullptr;
};
