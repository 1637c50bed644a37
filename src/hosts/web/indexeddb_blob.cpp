// The record calls, through the page's store (shell.js).
#include "indexeddb_blob.h"

#include <string>
#include <cstdlib>
#include <ctime>

#include "js_bridge.h"

namespace web {
namespace {

std::optional<std::string> Read(const std::string& key) {
  char* text = ws_blob_read(key.c_str());
  if (text == nullptr) return std::nullopt;
  std::string out(text);
  std::free(text);
  return out;
}

}  // namespace

std::optional<std::string> IndexedDbBlob::ReadAll(std::string& error) {
  error.clear();
  return Read(key_);
}

bool IndexedDbBlob::Commit(const std::string& text, std::string& error) {
  error.clear();
  ws_blob_write(key_.c_str(), text.c_str());
  return true;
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
  for (int n = 2; Read(aside).has_value(); ++n) aside = base + "." + std::to_string(n);
  ws_blob_move(key_.c_str(), aside.c_str());
  return aside;
}

bool IndexedDbBlob::Available() { return ws_storage_ok() != 0; }

}  // namespace web
