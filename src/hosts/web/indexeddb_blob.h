// One named record of the page's IndexedDB database. The page reads every record before the
// game starts, so a read answers at once; a write starts a transaction that the browser
// commits on its own (the page keeps count until it completes).
#pragma once

#include <optional>
#include <string>

namespace web {

class IndexedDbBlob {
 public:
  explicit IndexedDbBlob(std::string key) : key_(std::move(key)) {}
  std::optional<std::string> Read() const;
  void Write(const std::string& text);
  // Moves the record aside under a key of its own (returned), in one transaction.
  std::string KeepAside();
  void Remove();
  // False when the browser refused the database: writes go nowhere.
  static bool Available();
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

}  // namespace web
