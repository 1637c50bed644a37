// The record calls, through the page's store (shell/records.js).
#include "indexeddb_blob.h"

#include <string>
#include <cstdlib>
#include <ctime>

#include "js_bridge.h"

namespace web {
namespace {

// The record's text; nullopt when there is none or it is not text (`foreign` says which).
std::optional<std::string> Read(const std::string& key, bool& foreign) {
  int size = 0;
  char* text = ws_blob_read(key.c_str(), &size);
  foreign = text == nullptr && size < 0;
  if (text == nullptr) return std::nullopt;
  // Its length as stored: a NUL inside must not cut a damaged record down to a good one.
  std::string out(text, std::size_t(size));
  std::free(text);
  return out;
}

bool Exists(const std::string& key) {
  bool foreign = false;
  return Read(key, foreign).has_value() || foreign;
}

}  // namespace

std::optional<std::string> IndexedDbBlob::ReadAll(std::string& error) {
  bool foreign = false;
  std::optional<std::string> text = Read(key_, foreign);
  error = foreign ? "it holds a stored value that is not text" : "";
  return text;
}

bool IndexedDbBlob::Commit(const std::string& text, std::string& error) {
  error.clear();
  if (ws_blob_write(key_.c_str(), text.c_str()) != 0) return true;
  error = "the browser refused to store it";
  return false;
}

void IndexedDbBlob::Erase() { ws_blob_remove(key_.c_str()); }

std::string IndexedDbBlob::KeepAside(std::string& error) {
  error.clear();
  // Formatted by hand: strftime and printf would bring the page a locale and a formatting
  // library for six numbers.
  const std::time_t t = std::time(nullptr);
  const std::tm* tm = std::gmtime(&t);
  auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  const std::string stamp = std::to_string(tm->tm_year + 1900) + two(tm->tm_mon + 1) + two(tm->tm_mday) + "-" +
                            two(tm->tm_hour) + two(tm->tm_min) + two(tm->tm_sec);
  const std::string base = key_ + ".corrupt-" + stamp;
  std::string aside = base;
  for (int n = 2; Exists(aside); ++n) aside = base + "." + std::to_string(n);
  ws_blob_move(key_.c_str(), aside.c_str());
  return aside;
}

bool IndexedDbBlob::Available() { return ws_storage_ok() != 0; }

}  // namespace web
