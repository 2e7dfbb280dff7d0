// Every failure of an engine operation is thrown as EEngineError; its message
// is the text the user sees (UTF-8).
#pragma once

#include <stdexcept>
#include <string>

namespace frekvia {

class EEngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowCannotOpen(const std::string& fileName);
[[noreturn]] void ThrowCannotCreate(const std::string& fileName);
[[noreturn]] void ThrowStreamRead();
[[noreturn]] void ThrowStreamWrite();

}  // namespace frekvia
