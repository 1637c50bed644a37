// An input storm: bytes become touches, taps, waits, restarts and crashes driven through the
// headless host, with the invariants checked after every frame. Finger events with bit 6 set
// wait for the next one, so several can land in one frame as they do from a real device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "invariants.h"

inline void RunStorm(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  HeadlessHost host(data[0]);
  // A store as an earlier run (or an outside edit) may have left it.
  host.store.Seed("level", int(data[1]) % 100 + 1);
  host.store.Seed("number", std::string(data[1] % 7 == 0 ? "0,1,2,3,4" : "2,4"));
  host.onFrame = [&host] { CheckInvariants(host); };
  host.Start();
  static const char* kControls[] = {"next", "hint", "hint-yes", "hint-no", "settings", "sound",
                                    "rate", "more-games", "privacy", "rate-board"};
  long frames = 0;
  for (std::size_t i = 2; i + 1 < size && frames < 20000; i += 2) {
    const std::uint8_t op = data[i], arg = data[i + 1];
    const int finger = (op >> 7) & 1;
    const bool batched = (op & 0x40) != 0;
    // Columns and rows one beyond the grid on each side: points off the board.
    const Vec2 at = HeadlessHost::CellCentre(arg % 11, (arg / 11) % 12);
    switch (op % 12) {
      case 0:
      case 1:
        host.FingerDown(finger, at);
        break;
      case 2:
      case 3:
      case 4:
        host.FingerMove(finger, at);
        break;
      case 5:
        host.FingerUp(finger);
        break;
      case 6:
        host.FingerCancel(finger);
        break;
      case 7:
        host.Tap(kControls[arg % 10]);
        frames += 2;
        continue;
      case 8:
        host.Frames(arg);
        frames += arg;
        continue;
      case 9:
        host.BackKey();
        break;
      case 10:
        if (arg % 8 == 0) host.Restart();
        if (arg % 8 == 1) host.Crash();
        host.ForceIntroStyle(arg % 4);
        break;
      default:
        break;
    }
    if (batched && op % 12 <= 6) continue;
    host.Frame();
    ++frames;
  }
}
