// The record calls, through the page's store (shell.js).
#include "indexeddb_blob.h"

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
  char stamp[32];
  const std::time_t t = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&t));
  const std::string base = key_ + ".corrupt-" + stamp;
  std::string aside = base;
  for (int n = 2; Read(aside).has_value(); ++n) aside = base + "." + std::to_string(n);
  ws_blob_move(key_.c_str(), aside.c_str());
  return aside;
}

bool IndexedDbBlob::Available() { return ws_storage_ok() != 0; }

}  // namespace web
