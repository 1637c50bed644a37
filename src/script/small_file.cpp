// The type and size checks are made on the opened file, so what is read is what was checked.
#include "small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

const char* FileKindOf(unsigned mode) {
  if (S_ISLNK(mode)) return "is a symbolic link";
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISCHR(mode)) return "is a character device";
  if (S_ISBLK(mode)) return "is a block device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}

SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes) {
  SmallFile out;
  // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const bool missing = errno == ENOENT;
    out.status = missing ? SmallFile::Status::Missing : SmallFile::Status::Unreadable;
    out.error = missing ? std::string("does not exist") : std::string("cannot be read: ") + std::strerror(errno);
    return out;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    out.status = SmallFile::Status::Unreadable;
    out.error = std::string("cannot be read: ") + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    out.status = SmallFile::Status::NotRegular;
    out.error = FileKindOf(st.st_mode);
  } else if (std::size_t(st.st_size) > maxBytes) {
    out.status = SmallFile::Status::TooLarge;
  } else {
    // One byte past the cap tells a file that grew since the fstat.
    std::string content(std::size_t(st.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
      if (got == content.size()) {
        if (content.size() > maxBytes) break;
        content.resize(std::min(content.size() * 2, maxBytes + 1));
      }
      const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out.status = SmallFile::Status::Unreadable;
        out.error = std::string("cannot be read: ") + std::strerror(errno);
        break;
      }
      if (n == 0) break;
      got += std::size_t(n);
    }
    if (out.error.empty()) {
      if (got > maxBytes) {
        out.status = SmallFile::Status::TooLarge;
      } else {
        content.resize(got);
        out.content = std::move(content);
        out.status = SmallFile::Status::Read;
      }
    }
  }
  if (out.status == SmallFile::Status::TooLarge) out.error = "is larger than " + std::to_string(maxBytes) + " bytes";
  ::close(fd);
  return out;
}
