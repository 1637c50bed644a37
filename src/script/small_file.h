// Reading a file that is known to be small (a script, the stored settings, the consent answer)
// without trusting what the path names: only a regular file is read, and only up to a cap, so
// a FIFO cannot hang the program and a device or a huge file cannot eat its memory.
#pragma once

#include <cstddef>
#include <string>

struct SmallFile {
  enum class Status {
    Read,        // `content` holds the whole file
    Missing,     // nothing at the path
    Unreadable,  // there is a file, but it cannot be opened or read (permissions, I/O error)
    NotRegular,  // a directory, a FIFO, a device or a socket
    TooLarge,    // a regular file past the cap
  };
  Status status = Status::Missing;
  std::string content;
  // What is wrong, to follow the file's name in a message: "is a FIFO", "does not exist",
  // "cannot be read: Permission denied".
  std::string error;
};

SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes);

// What a file of this mode is, to follow its name in a message: "is a FIFO", "is a symbolic
// link"; for a regular file "is not a regular file" is never the answer asked for.
const char* FileKindOf(unsigned mode);
