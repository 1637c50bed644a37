// Reading the stored list of found words ("3,0,5") into word indexes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The word indexes of a stored list, in the order stored, repeats kept. Pieces that are
// empty, not a decimal integer, or name no word of a level (outside 0 to 5) are skipped.
std::vector<int> ParseFoundWords(std::string_view value);

// The stored list once word `index` is found: appended, also when the list names it already
// (a word restored at the start of a level): "2,4" with 2 and then 4 gives "2,4,2,4".
std::string WithFoundWord(const std::string& value, int index);

// The words a stored list names, each once, in the order first stored: "3,0,x,3" gives "3,0".
std::string DistinctFoundWords(std::string_view value);
