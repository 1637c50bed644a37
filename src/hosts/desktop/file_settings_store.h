// The game's stored texts in files of the player's data folder: a blob per file, committed
// durably (temporary file, sync, rename, folder sync), and the settings store that keeps its
// text in one.
#pragma once

#include <functional>
#include <string>

#include "../../services/blob.h"
#include "../../services/settings_store.h"
#include "disk.h"

namespace desktop {

class FileBlob : public services::Blob {
 public:
  FileBlob(std::string path, Disk& disk) : path_(std::move(path)), disk_(disk) {}
  // Also removes the temporary file a commit cut short by a crash may have left.
  std::optional<std::string> ReadAll(std::string& error) override;
  bool Commit(const std::string& text, std::string& error) override;
  void Erase() override;
  // Renames the file to "<name>.corrupt-<UTC time>" beside it.
  std::string KeepAside(std::string& error) override;
  std::string name() const override { return path_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  Disk& disk_;
};

namespace detail {
struct FileBlobHolder {
  FileBlob blob;
};
}  // namespace detail

// The settings in one file: the shared write-behind store over a file blob.
class FileSettingsStore : private detail::FileBlobHolder, public services::WriteBehindStore {
 public:
  // `now` is a clock in seconds; `report` takes lines for the player's terminal.
  FileSettingsStore(std::string path, Disk& disk, std::function<double()> now,
                    std::function<void(const std::string&)> report)
      : FileBlobHolder{FileBlob(std::move(path), disk)},
        WriteBehindStore(FileBlobHolder::blob, std::move(now), std::move(report)) {}

  const std::string& path() const { return FileBlobHolder::blob.path(); }
};

}  // namespace desktop
