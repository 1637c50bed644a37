// The level catalogue: for each of the 100 levels its title, six words and their placements.
// Built once when the screen is created; handed out for reading only.
#pragma once

#include <string>
#include <vector>

#include "board/dir.h"
#include "platform/behaviour.h"

// The placement of one word: the index of its first cell and the direction of the rest.
struct PAC {
  int pos;
  Dir d;
  PAC(int _p, Dir _d) : pos(_p), d(_d) {}
};

class Levels : public Behaviour {
 public:
  // Fills the catalogue.
  void Awake() override;

  // Level 1 to 100; any other level throws std::out_of_range.
  const std::vector<std::string>& GetLevelRes(int _level) const;
  const std::vector<PAC>& GetLevelPos(int _level) const;
  const std::vector<std::string>& GetLevelTle() const { return tle; }

 private:
  // Groups of 100 levels; the game has one group.
  std::vector<std::vector<std::vector<std::string>>> LevelsRes;
  std::vector<std::vector<std::vector<PAC>>> LevelsPos;
  std::vector<std::string> tle;
};
