// One named record of the page's IndexedDB database, as the blob the game's stored text goes
// through. The page reads every record before the game starts, so a read answers at once. A
// commit is one transaction made whole at once, which the browser completes on its own; when
// it finds that another tab changed the record since, the stored text is merged in after it
// (shell/records.js, deciding through record_merge.cpp), so another tab's progress is never
// undone. A refused commit makes the next one fail.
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
