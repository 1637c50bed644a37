// The POSIX calls, and the temp-file-then-rename commit.
#include "disk.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "script/small_file.h"

namespace desktop {

int Disk::Open(const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }
ssize_t Disk::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int Disk::Fsync(int fd) { return ::fsync(fd); }
int Disk::Close(int fd) { return ::close(fd); }
int Disk::Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int Disk::Unlink(const std::string& path) { return ::unlink(path.c_str()); }

std::string TempPathFor(const std::string& path) { return path + ".tmp." + std::to_string(::getpid()); }

namespace {
// Whether the temporary file whose name ends in `pidText` ("<file>.tmp.<pid>") may still be
// written to: its process is another one, and alive.
bool WriterMayBeAlive(const std::string& pidText) {
  if (pidText.empty() || pidText.size() > 9 || pidText.find_first_not_of("0123456789") != std::string::npos) return false;
  const pid_t pid = pid_t(std::stol(pidText));
  if (pid <= 0 || pid == ::getpid()) return false;
  return ::kill(pid, 0) == 0 || errno == EPERM;
}
}  // namespace

void RemoveStaleTemp(Disk& disk, const std::string& path) {
  // Any dead process's, and the one name every process once shared; never the file of a
  // writer still running (the lock could not keep it out), which may be midway in a commit.
  const std::filesystem::path file(path);
  const std::string prefix = file.filename().string() + ".tmp";
  const std::filesystem::path parent = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code ec;
  std::vector<std::string> stale;
  for (const auto& entry : std::filesystem::directory_iterator(parent, ec)) {
    const std::string name = entry.path().filename().string();
    const bool ours = name == prefix || name.rfind(prefix + ".", 0) == 0;
    if (ours && !(name.size() > prefix.size() && WriterMayBeAlive(name.substr(prefix.size() + 1))))
      stale.push_back((file.parent_path() / name).string());
  }
  for (const std::string& p : stale) disk.Unlink(p);
}

bool MayPutFileAt(const std::string& path, std::string& error) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    error = std::string("cannot look at it: ") + std::strerror(errno);
    return false;
  }
  if (S_ISREG(st.st_mode)) return true;
  error = std::string("it ") + FileKindOf(st.st_mode) + ", not a file the game may replace";
  return false;
}

bool WriteFileDurably(Disk& disk, const std::string& path, const std::string& content, std::string& error) {
  const std::string temp = TempPathFor(path);
  auto fail = [&](const char* step, int fd) {
    error = std::string(step) + " " + temp + ": " + std::strerror(errno);
    const int saved = errno;
    if (fd >= 0) disk.Close(fd);
    disk.Unlink(temp);
    errno = saved;
    return false;
  };

  // Whatever is there goes first (unlink removes a link, not what it points to); then the file
  // must be new, and a link planted in between makes the open fail rather than be followed.
  disk.Unlink(temp);
  const int fd = disk.Open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create", -1);
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = disk.Write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return fail("cannot write", fd);
    }
    done += std::size_t(n);
  }
  if (disk.Fsync(fd) != 0) return fail("cannot sync", fd);
  if (disk.Close(fd) != 0) return fail("cannot close", -1);
  if (disk.Rename(temp, path) != 0) return fail("cannot rename", -1);

  // The rename is only durable once the folder's entry is on disk too.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  const int dir = disk.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir < 0) {
    error = "cannot open folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  if (disk.Fsync(dir) != 0) {
    error = "cannot sync folder " + folder + ": " + std::strerror(errno);
    disk.Close(dir);
    return false;
  }
  disk.Close(dir);
  return true;
}

}  // namespace desktop
