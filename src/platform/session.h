// What lives as long as the program, not as long as a screen: handed to the game with the
// other services, owned by whatever stands for the program (the app, a headless run).
#pragma once

struct Session {
  // Levels completed since the program started (the advert controller's `countWin`).
  int levelsWon = 0;
};
