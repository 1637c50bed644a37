// The record calls, through the page's store.
#include "indexeddb_blob.h"

#include <cstdlib>
#include <ctime>

#include "js_bridge.h"

namespace web {

std::optional<std::string> IndexedDbBlob::Read() const {
  char* text = ws_blob_read(key_.c_str());
  if (text == nullptr) return std::nullopt;
  std::string out(text);
  std::free(text);
  return out;
}

void IndexedDbBlob::Write(const std::string& text) { ws_blob_write(key_.c_str(), text.c_str()); }

std::string IndexedDbBlob::KeepAside() {
  char stamp[32];
  const std::time_t t = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&t));
  std::string aside = key_ + ".corrupt-" + stamp;
  for (int n = 2; IndexedDbBlob(aside).Read().has_value(); ++n) aside = key_ + ".corrupt-" + stamp + "." + std::to_string(n);
  ws_blob_move(key_.c_str(), aside.c_str());
  return aside;
}

void IndexedDbBlob::Remove() { ws_blob_remove(key_.c_str()); }

bool IndexedDbBlob::Available() { return ws_storage_ok() != 0; }

}  // namespace web
