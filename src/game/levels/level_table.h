// The fixed level content as one table; the catalogue builds its lists from it.
#pragma once

#include <array>

#include "board/dir.h"

struct WordEntry {
  const char* word;
  int pos;
  Dir dir;
};

struct LevelEntry {
  const char* title;
  std::array<WordEntry, 6> words;
};

extern const std::array<LevelEntry, 100> kLevelTable;
