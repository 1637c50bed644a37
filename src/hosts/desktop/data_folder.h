// The player's data folder is one running copy's at a time: an advisory lock (flock) on a lock
// file inside it. A second copy finds it held and stops before it writes anything, so two
// copies never commit their whole in-memory state over each other's.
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
  // the lock file cannot be made, so nothing tells whether another copy runs.
  Result Acquire(const std::string& folder, std::string& error);
  void Release();
  bool held() const { return fd_ >= 0; }

  static constexpr const char* kFileName = "wordsearch.lock";

 private:
  int fd_ = -1;
};

}  // namespace desktop
