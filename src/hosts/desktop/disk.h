// The few file-system calls a durable commit needs, behind a seam so tests can make any one of
// them fail and see that the old file survives.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "services/settings_file.h"

namespace desktop {

class Disk {
 public:
  virtual ~Disk() = default;
  // Each returns what the POSIX call of the same name returns and sets errno alike.
  virtual int Open(const std::string& path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Unlink(const std::string& path);
};

// The temporary file this process's commits of `path` write before renaming it into place.
// Each process has its own ("settings.txt.tmp.<pid>"), so two writers the folder lock could
// not keep apart never rename each other's half-written file into place.
std::string TempPathFor(const std::string& path);

// Removes the temporary files commits cut short by a crash may have left beside `path`,
// whatever they are (symbolic links planted there, dangling or not, included): those of this
// process, of processes that are gone, and the old shared name.
void RemoveStaleTemp(Disk& disk, const std::string& path);

// The stored files are about a hundred bytes; anything past this is not one of them.
constexpr std::size_t kMaxStoredFileBytes = services::kMaxSettingsBytes;

// Whether a file may be written at `path`: nothing is there, or a regular file is. A device, a
// FIFO, a folder or a symbolic link is not the game's to replace; `error` then says what it is.
bool MayPutFileAt(const std::string& path, std::string& error);

// Replaces `path` by `content` so that a crash at any moment leaves either the old file or the
// new one: a temporary file beside it, written and synced, renamed over it, and the folder
// synced. On failure the temporary file is removed and `error` says which step failed. The
// temporary file is always created afresh and never through a symbolic link, so nothing planted
// under its name is written to or moved into place.
bool WriteFileDurably(Disk& disk, const std::string& path, const std::string& content, std::string& error);

}  // namespace desktop
