// The player's data folder is one running copy's at a time: an advisory lock (flock) on the
// folder itself, through a descriptor of the folder. Nothing planted in the folder (a link, a
// folder or a read-only file under some name) can stand in for it. A second copy finds it held
// and stops before it writes anything, so two copies never commit their whole in-memory state
// over each other's.
#pragma once

#include <functional>
#include <string>

namespace desktop {

class DataFolderLock {
 public:
  DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock() { Release(); }

  enum class Result { Held, HeldByAnother, Failed };
  // Takes the lock of `folder` (again, after the folder was made anew). Failed (with `error`):
  // the folder cannot be opened or locked, so nothing tells whether another copy runs.
  Result Acquire(const std::string& folder, std::string& error);
  void Release();
  bool held() const { return fd_ >= 0; }
  // Whether the folder at `folder` is the one the lock is on (not one made anew in its place).
  bool Locks(const std::string& folder) const;

 private:
  int fd_ = -1;
};

// What a data folder's blobs ask before each commit (FileBlob::folderCheck): the folder is the
// one `lock` holds, or, removed and made again or replaced meanwhile, its lock is taken again.
// When another copy holds the new folder, `stop` is told why and the commit fails, so this run
// never writes into another copy's folder. `say` takes lines for the terminal.
std::function<bool(const std::string& folder, bool madeAgain, std::string& error)> GuardFolder(
    DataFolderLock& lock, std::function<void(const std::string&)> say, std::function<void(const std::string&)> stop);

}  // namespace desktop
