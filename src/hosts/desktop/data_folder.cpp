// The lock lives as long as its open file: released by Release, by exit, by a crash or a kill,
// so a copy that died never keeps the next one out.
#include "data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace desktop {

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& error) {
  Release();
  // The folder itself: whoever can write in it can swap any file in it, but not the folder
  // this descriptor names.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = "cannot open the data folder " + folder + " to lock it: " + std::strerror(errno);
    return Result::Failed;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) {
      error = "the game is already running with the data folder " + folder;
      return Result::HeldByAnother;
    }
    error = "cannot lock the data folder " + folder + ": " + std::strerror(e);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Held;
}

bool DataFolderLock::Locks(const std::string& folder) const {
  struct stat held{}, now{};
  return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::stat(folder.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
         held.st_ino == now.st_ino;
}

std::function<bool(const std::string&, bool, std::string&)> GuardFolder(DataFolderLock& lock,
                                                                      std::function<void(const std::string&)> say,
                                                                      std::function<void(const std::string&)> stop) {
  return [&lock, say, stop](const std::string& folder, bool madeAgain, std::string& error) {
    if (madeAgain) say("the data folder " + folder + " was removed while the game ran; made it again");
    // Still the folder locked at start (the usual case: one stat), or no lock to compare with.
    if (!madeAgain && (!lock.held() || lock.Locks(folder))) return true;
    if (!madeAgain) say("the data folder " + folder + " was replaced while the game ran; taking its lock again");
    std::string why;
    const DataFolderLock::Result result = lock.Acquire(folder, why);
    if (result == DataFolderLock::Result::Failed) say(why + "; going on without knowing whether another copy uses it");
    if (result != DataFolderLock::Result::HeldByAnother) return true;
    error = why;
    stop("another copy of the game now uses the data folder " + folder + "; this run's progress is no longer saved");
    return false;
  };
}

void DataFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace desktop
