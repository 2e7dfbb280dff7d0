// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CodesetTable.h"

#include <iconv.h>

#include <cerrno>
#include <optional>

#include "EngineError.h"

namespace frekvia {
namespace {

// Wide enough for any character iconv writes, UTF-32 or a stateful code set's
// shift sequences around it.
constexpr std::size_t OutputRoom = 64;

class TConversion {
 public:
  TConversion(const std::string& to, const std::string& from, const std::string& shownName)
      : cd_(iconv_open(to.c_str(), from.c_str())) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw EEngineError("unknown code set '" + shownName +
                         "'; 'iconv --list' shows the names this system knows");
    }
  }
  ~TConversion() { iconv_close(cd_); }
  TConversion(const TConversion&) = delete;
  TConversion& operator=(const TConversion&) = delete;

  // The whole output for the one byte b from a fresh start, including what a
  // code set that waits for combining characters gives out only at the end;
  // empty when b is invalid, and errno EINVAL when b only begins a character.
  std::optional<std::string> Convert(std::uint8_t b) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char input = static_cast<char>(b);
    char* in = &input;
    std::size_t inLeft = 1;
    char output[OutputRoom];
    char* out = output;
    std::size_t outLeft = sizeof output;
    if (iconv(cd_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    if (iconv(cd_, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    errno = 0;
    return std::string(output, out);
  }

 private:
  iconv_t cd_;
};

// A code set is single-byte when no byte of it is only the beginning of a character.
void RequireSingleByte(const std::string& codeset) {
  TConversion decode("UTF-32LE", codeset, codeset);
  for (int b = 0; b < 256; ++b) {
    if (!decode.Convert(static_cast<std::uint8_t>(b)) && errno == EINVAL) {
      throw EEngineError(codeset +
                         " is not a single-byte code set: a translation table maps each byte "
                         "to one byte");
    }
  }
}

}  // namespace

TCodesetTable CodesetTable(const TCodesetRequest& request) {
  // Each name on its own first, so that a message names the one that is unknown.
  RequireSingleByte(request.From);
  RequireSingleByte(request.To);
  TConversion convert(request.To + (request.Transliterate ? "//TRANSLIT" : ""), request.From,
                      request.To);
  TCodesetTable result;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const std::optional<std::string> converted = convert.Convert(byte);
    if (converted && converted->size() == 1) {
      result.Table[b] = static_cast<std::uint8_t>(converted->front());
    } else {
      result.Table[b] = request.Unmapped.value_or(byte);
      result.Unmapped.push_back(byte);
    }
  }
  return result;
}

}  // namespace frekvia
