// The player's data folder is one running copy's at a time: an advisory lock (flock) on the
// folder itself, through a descriptor of the folder. Nothing planted in the folder (a link, a
// folder or a read-only file under some name) can stand in for it. A second copy finds it held
// and stops before it writes anything, so two copies never commit their whole in-memory state
// over each other's.
#pragma once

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

 private:
  int fd_ = -1;
};

}  // namespace desktop
