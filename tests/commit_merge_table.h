// One table of commits meeting a stored record, played on any settings store: a commit over the
// writer's own last text writes its values as they are; only another writer's change is merged
// (a level never lowered, the words of one level united). Each store's test supplies the blob.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "levels/progress_merge.h"
#include "services/settings_file.h"
#include "services/settings_store.h"

struct CommitMergeRow {
  const char* what;
  StoredValues seen;                   // stored when the writer opens its store
  StoredValues writes;                 // what the writer then sets
  std::optional<StoredValues> theirs;  // what another writer stores before the commit
  bool stops;                          // the writer stops writing
  StoredValues after;                  // what is stored after the commit
};

inline StoredValues Values(int level, const std::string& number) { return {{"level", level}, {"number", number}}; }

inline const std::vector<CommitMergeRow>& CommitMergeRows() {
  static const std::vector<CommitMergeRow> rows = {
      // The writer's own last text, unchanged: written as it is.
      {"own: a word found", Values(5, "1"), Values(5, "1,0"), std::nullopt, false, Values(5, "1,0")},
      {"own: the next level", Values(5, "1,0,2,3,4,5"), Values(6, ""), std::nullopt, false, Values(6, "")},
      {"own: the last level completed", Values(100, "0,1,2,3,4,5"), Values(100, ""), std::nullopt, false,
       Values(100, "")},
      {"own: the last level's words restored", Values(100, "2,4"), Values(100, "2,4,2,4"), std::nullopt, false,
       Values(100, "2,4,2,4")},
      // Another writer's change since: merged.
      {"other: a higher level", Values(5, "1"), Values(5, "1,0"), Values(6, ""), true, Values(6, "")},
      {"other: the same level with other words", Values(5, "1"), Values(5, "1,0"), Values(5, "1,3"), false,
       Values(5, "1,0,3")},
      {"other: a lower level", Values(5, "1"), Values(5, "1,0"), Values(4, "2"), false, Values(5, "1,0")},
      // A completed last level and a replay of it look alike: the other's replay is taken in.
      {"other: the last level replayed after this completion", Values(100, "0,1,2,3,4,5"), Values(100, ""),
       Values(100, "2"), false, Values(100, "2")},
      {"other: the last level completed during this replay", Values(100, "3"), Values(100, "3,1"), Values(100, ""),
       false, Values(100, "3,1")},
  };
  return rows;
}

// A settings store over a blob the test can reach behind the store's back.
class CommitMergeBench {
 public:
  virtual ~CommitMergeBench() = default;
  virtual void Place(const std::string& text) = 0;  // as another writer (or an earlier run) does
  virtual services::WriteBehindStore& Open() = 0;   // a new store over the placed text
  virtual std::string Stored() = 0;
};

inline void PlayCommitMergeTable(CommitMergeBench& bench) {
  for (const CommitMergeRow& row : CommitMergeRows()) {
    SCOPED_TRACE(row.what);
    bench.Place(services::SerializeSettings(row.seen));
    services::WriteBehindStore& store = bench.Open();
    for (const auto& [key, value] : row.writes) {
      if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
      else store.SetString(key, std::get<std::string>(value));
    }
    if (row.theirs) bench.Place(services::SerializeSettings(*row.theirs));
    store.Save();
    EXPECT_EQ(store.held(), row.stops);
    const services::ParsedSettings stored = services::ParseSettings(bench.Stored());
    ASSERT_TRUE(stored.values) << stored.error;
    EXPECT_EQ(*stored.values, row.after);
  }
}
