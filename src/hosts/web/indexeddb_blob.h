// One named record of the page's IndexedDB database, as the blob the game's stored text goes
// through. The page reads every record before the game starts, so a read answers at once. A
// commit starts a transaction that reads what is stored and merges with it before it writes
// (shell/records.js, with the rule in record_merge.cpp), so another tab's progress is never
// undone; the browser completes it on its own, and a refused one makes the next commit fail.
// A record kept aside moves in one transaction, whatever value it holds.
#pragma once

#include <string>

#include "services/blob.h"

namespace web {

class IndexedDbBlob : public services::Blob {
 public:
  explicit IndexedDbBlob(std::string key) : key_(std::move(key)) {}
  std::optional<std::string> ReadAll(std::string& error) override;
  bool Commit(const std::string& text, std::string& error) override;
  void Erase() override;
  std::string KeepAside(std::string& error) override;
  std::string name() const override { return "record " + key_; }

  // False when the browser refused the database (private browsing, storage off): commits
  // then keep the text for this visit only.
  static bool Available();

 private:
  std::string key_;
};

}  // namespace web
