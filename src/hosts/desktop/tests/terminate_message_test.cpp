// The message of an exception that escapes: the game's executable links its own in place of the
// C++ runtime's (which brings a demangler). It must still name the exception, give its what()
// and end the process with SIGABRT, as the runtime's does.
#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <stdexcept>

namespace __gnu_cxx {
void __verbose_terminate_handler();
}

namespace {

struct NotAnException {};

TEST(TerminateMessage, NamesTheExceptionGivesItsTextAndAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        try {
          throw std::runtime_error("disk on fire");
        } catch (...) {
          __gnu_cxx::__verbose_terminate_handler();
        }
      },
      testing::KilledBySignal(SIGABRT),
      "terminate called after throwing an instance of 'St13runtime_error'\n  what\\(\\):  disk on fire\n");
  EXPECT_EXIT(
      {
        try {
          throw NotAnException{};
        } catch (...) {
          __gnu_cxx::__verbose_terminate_handler();
        }
      },
      testing::KilledBySignal(SIGABRT), "an instance of '[^']*NotAnException[^']*'\n$");
  EXPECT_EXIT(__gnu_cxx::__verbose_terminate_handler(), testing::KilledBySignal(SIGABRT),
              "terminate called without an active exception\n");
}

}  // namespace
