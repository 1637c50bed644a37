// libFuzzer entry: any stored text under "number" (and a level next to it) must open the game
// on safe values and restore only real words.
#include <string>

#include "invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  HeadlessHost host(1);
  host.store.Seed("level", int(data[0]) - 100);
  host.store.Seed("number", std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  host.onFrame = [&host] { CheckInvariants(host, false); };
  host.ForceIntroStyle(3);
  host.Start();
  host.Wait(1.6);
  return 0;
}
