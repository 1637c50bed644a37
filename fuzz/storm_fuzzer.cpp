// libFuzzer entry: the input storm.
#include "storm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunStorm(data, size);
  return 0;
}
