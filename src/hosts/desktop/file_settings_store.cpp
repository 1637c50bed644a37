// Reading a stored text's file, committing it durably and keeping a bad one aside.
#include "file_settings_store.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace desktop {
namespace fs = std::filesystem;

std::optional<std::string> FileBlob::ReadAll(std::string& error) {
  error.clear();
  std::error_code ec;
  // A commit cut short by a crash can leave its temporary file; the file itself is whole.
  if (fs::exists(TempPathFor(path_), ec)) disk_.Unlink(TempPathFor(path_));
  if (!fs::exists(path_, ec)) return std::nullopt;  // a fresh installation
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    error = "the file cannot be read";
    return std::nullopt;
  }
  return text.str();
}

bool FileBlob::Commit(const std::string& text, std::string& error) { return WriteFileDurably(disk_, path_, text, error); }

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
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "." + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) {
    error = ec.message();
    return "";
  }
  return aside;
}

}  // namespace desktop
