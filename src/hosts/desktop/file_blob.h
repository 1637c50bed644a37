// The game's stored texts in files of the player's data folder: a blob per file, committed
// durably (temporary file, sync, rename, folder sync), and the blob for no folder at all.
#pragma once

#include <functional>
#include <string>

#include "services/blob.h"
#include "disk.h"

namespace desktop {

class FileBlob : public services::Blob {
 public:
  FileBlob(std::string path, Disk& disk) : path_(std::move(path)), disk_(disk) {}
  // The first read also removes the temporary files commits cut short by a crash may have left.
  std::optional<std::string> ReadAll(std::string& error) override;
  bool unreadable() const override { return unreadable_; }
  // A data folder deleted meanwhile is made again before the commit, and `folderCheck` asked.
  bool Commit(const std::string& text, std::string& error) override;
  void Erase() override;
  // Renames the file to "<name>.corrupt-<UTC time>" beside it.
  std::string KeepAside(std::string& error) override;
  std::string name() const override { return path_; }
  const std::string& path() const { return path_; }

  // Asked before every commit, with the folder's path and whether the commit had to make it
  // again; false from it fails the commit (the folder may no longer be this run's to write in).
  std::function<bool(const std::string& folder, bool madeAgain, std::string& error)> folderCheck;

 private:
  std::string path_;
  Disk& disk_;
  bool unreadable_ = false;
  bool staleRemoved_ = false;
};

// Where a text goes when there is no data folder: nothing is stored, and a commit says so.
class NoFolderBlob : public services::Blob {
 public:
  std::optional<std::string> ReadAll(std::string& error) override {
    error.clear();
    return std::nullopt;
  }
  bool Commit(const std::string&, std::string& error) override {
    error = "there is no data folder";
    return false;
  }
  void Erase() override {}
  std::string name() const override { return "(no data folder)"; }
};

}  // namespace desktop
