// Reading a stored text's file, committing it durably and keeping a bad one aside.
#include "file_blob.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "script/small_file.h"

namespace desktop {
namespace fs = std::filesystem;

std::optional<std::string> FileBlob::ReadAll(std::string& error) {
  error.clear();
  unreadable_ = false;
  // A commit cut short by a crash can leave its temporary file; the file itself is whole. Only
  // at the first read (the start): later ones, before each commit, must not take away the
  // temporary file of a writer the folder lock could not keep out, midway through its commit.
  if (!staleRemoved_) RemoveStaleTemp(disk_, path_);
  staleRemoved_ = true;
  SmallFile file = ReadSmallFile(path_, kMaxStoredFileBytes);
  if (file.status == SmallFile::Status::Missing) return std::nullopt;  // a fresh installation
  if (file.status != SmallFile::Status::Read) {
    unreadable_ = file.status == SmallFile::Status::Unreadable;
    // "cannot be read: Permission denied"; bad content as a reason: "it is a FIFO".
    error = unreadable_ ? file.error : "it " + file.error;
    return std::nullopt;
  }
  return std::move(file.content);
}

bool FileBlob::Commit(const std::string& text, std::string& error) {
  const fs::path folder = fs::path(path_).parent_path();
  std::error_code ec;
  // Someone removed the data folder while the game ran: every commit would fail until a
  // restart. It is made again, as at start.
  bool madeAgain = false;
  if (!folder.empty() && fs::symlink_status(folder, ec).type() == fs::file_type::not_found) {
    fs::create_directories(folder, ec);
    if (ec) {
      error = "the data folder " + folder.string() + " is gone and cannot be made again: " + ec.message();
      return false;
    }
    madeAgain = true;
  }
  if (folderCheck && !folderCheck(folder.empty() ? std::string(".") : folder.string(), madeAgain, error)) return false;
  return WriteFileDurably(disk_, path_, text, error);
}

void FileBlob::Erase() {
  std::error_code ec;
  fs::remove(path_, ec);
}

std::string FileBlob::KeepAside(std::string& error) {
  char stamp[32];
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const fs::path file(path_);
  const std::string base = (file.parent_path() / (file.stem().string() + ".corrupt-" + std::string(stamp))).string();
  std::error_code ec;
  std::string aside = base;
  // symlink_status: a dangling link under a name still takes it. A name that cannot be looked
  // at (too long for the system, a folder out of reach) is no free name either: the search
  // stops there rather than going on for ever.
  for (int n = 2;; ++n) {
    const fs::file_type type = fs::symlink_status(aside, ec).type();
    if (type == fs::file_type::not_found) break;
    if (ec || n > 1000) {
      error = ec ? ec.message() : "no free name beside it";
      return "";
    }
    aside = base + "." + std::to_string(n);
  }
  fs::rename(path_, aside, ec);
  if (ec) {
    error = ec.message();
    return "";
  }
  return aside;
}

}  // namespace desktop
