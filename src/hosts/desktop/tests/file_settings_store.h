// The settings in one file, for the desktop's store tests and their writer process: the shared
// write-behind store over a file blob, with the game's own merge rule, as the app assembles it.
#pragma once

#include <functional>
#include <string>

#include "hosts/desktop/file_blob.h"
#include "levels/progress_merge.h"
#include "services/settings_store.h"

namespace desktop {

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
        WriteBehindStore(FileBlobHolder::blob, std::move(now), std::move(report), MergeProgress, ProgressOnly) {}

  const std::string& path() const { return FileBlobHolder::blob.path(); }
  FileBlob& blob() { return FileBlobHolder::blob; }
};

}  // namespace desktop
