// Reading the stored list of found words ("3,0,5") into word indexes.
#pragma once

#include <string_view>
#include <vector>

// The word indexes of a stored list, in the order stored, repeats kept. Pieces that are
// empty, not a decimal integer, or name no word of a level (outside 0 to 5) are skipped.
std::vector<int> ParseFoundWords(std::string_view value);
