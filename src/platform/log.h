// The engine's log.
#pragma once

#include <string>

// Takes whole lines of text at two levels, information and error.
class Log {
 public:
  virtual ~Log() = default;
  virtual void Info(const std::string& line) = 0;
  virtual void Error(const std::string& line) = 0;
};
