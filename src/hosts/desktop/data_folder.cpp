// The lock lives as long as its open file: released by Release, by exit, by a crash or a kill,
// so a copy that died never keeps the next one out.
#include "data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace desktop {

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& error) {
  Release();
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  // Never through a link planted under the name; the file's content does not matter.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    error = "cannot open the lock file " + path + ": " + std::strerror(errno);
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
    error = "cannot lock " + path + ": " + std::strerror(e);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Held;
}

void DataFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace desktop
