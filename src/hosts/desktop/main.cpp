// The desktop game's entry point.
#include "bench_driver.h"
#include "desktop_app.h"

// Marks the process start before parsing; a code from ParseOptions ends the program there.
int main(int argc, char** argv) {
  desktop::MarkProcessStart();
  desktop::Options options;
  if (auto code = desktop::ParseOptions(argc, argv, options)) return *code;
  return desktop::RunDesktopGame(options);
}
