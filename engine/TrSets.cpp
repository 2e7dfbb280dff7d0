// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TrSets.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "EngineError.h"

namespace frekvia {
namespace {

// A byte of a set after its backslash escapes; an escaped byte is never part
// of a construct's brackets, a range's dash or a repeat's star.
struct TSetByte {
  std::uint8_t Value;
  bool Escaped;
};

bool IsOctal(char c) {
  return c >= '0' && c <= '7';
}

std::vector<TSetByte> Unescape(std::string_view text) {
  std::vector<TSetByte> bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      bytes.push_back({static_cast<std::uint8_t>(text[i]), false});
      continue;
    }
    const char c = text[++i];
    if (IsOctal(c)) {
      // At most three digits, and only as many as keep the value a byte.
      unsigned value = 0;
      std::size_t digits = 0;
      while (digits < 3 && i + digits < text.size() && IsOctal(text[i + digits]) &&
             value * 8 + (text[i + digits] - '0') <= 0377) {
        value = value * 8 + (text[i + digits] - '0');
        ++digits;
      }
      i += digits - 1;
      bytes.push_back({static_cast<std::uint8_t>(value), true});
      continue;
    }
    static constexpr std::string_view Letters = "abfnrtv";
    static constexpr std::string_view Controls = "\a\b\f\n\r\t\v";
    const std::size_t letter = Letters.find(c);
    bytes.push_back(
        {static_cast<std::uint8_t>(letter == std::string_view::npos ? c : Controls[letter]), true});
  }
  return bytes;
}

// A printable form of bytes for a message: octal escapes for the others.
std::string Shown(const std::vector<TSetByte>& bytes, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    const std::uint8_t b = bytes[i].Value;
    if (b >= 0x20 && b < 0x7F) {
      text += static_cast<char>(b);
    } else {
      text += '\\';
      text += static_cast<char>('0' + (b >> 6));
      text += static_cast<char>('0' + ((b >> 3) & 7));
      text += static_cast<char>('0' + (b & 7));
    }
  }
  return text;
}

enum class TClass { None, Upper, Lower, Other };

// A piece of an expanded set: either the bytes of a range, class or single
// byte, or one byte repeated Length times, so that a repeat count of millions
// costs no memory.
struct TRun {
  std::string Bytes;
  std::uint64_t Length = 0;
  TClass Class = TClass::None;
  bool Fill = false;  // [c*]: its length is set once both sets are known

  std::uint8_t At(std::uint64_t offset) const {
    return static_cast<std::uint8_t>(Bytes.size() == 1 ? Bytes[0] : Bytes[offset]);
  }
};

// The classes as the C locale defines them, in ascending byte order.
std::optional<std::string> ClassBytes(const std::string& name) {
  const auto all = [](auto isMember) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
      if (isMember(b)) bytes += static_cast<char>(b);
    }
    return bytes;
  };
  const auto upper = [](int b) { return b >= 'A' && b <= 'Z'; };
  const auto lower = [](int b) { return b >= 'a' && b <= 'z'; };
  const auto digit = [](int b) { return b >= '0' && b <= '9'; };
  const auto graph = [](int b) { return b > ' ' && b < 0x7F; };
  if (name == "upper") return all(upper);
  if (name == "lower") return all(lower);
  if (name == "digit") return all(digit);
  if (name == "alpha") return all([&](int b) { return upper(b) || lower(b); });
  if (name == "alnum") return all([&](int b) { return upper(b) || lower(b) || digit(b); });
  if (name == "xdigit") {
    return all([&](int b) { return digit(b) || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f'); });
  }
  if (name == "blank") return all([](int b) { return b == ' ' || b == '\t'; });
  if (name == "space") return all([](int b) { return b == ' ' || (b >= '\t' && b <= '\r'); });
  if (name == "cntrl") return all([](int b) { return b < ' ' || b == 0x7F; });
  if (name == "graph") return all(graph);
  if (name == "print") return all([&](int b) { return graph(b) || b == ' '; });
  if (name == "punct") {
    return all([&](int b) { return graph(b) && !upper(b) && !lower(b) && !digit(b); });
  }
  return std::nullopt;
}

// The place of the first unescaped "<delimiter>]" at or after from.
std::optional<std::size_t> Closing(const std::vector<TSetByte>& bytes, std::size_t from,
                                   char delimiter) {
  for (std::size_t i = from; i + 1 < bytes.size(); ++i) {
    if (!bytes[i].Escaped && bytes[i].Value == delimiter && !bytes[i + 1].Escaped &&
        bytes[i + 1].Value == ']') {
      return i;
    }
  }
  return std::nullopt;
}

bool Is(const TSetByte& b, char c) {
  return !b.Escaped && b.Value == static_cast<std::uint8_t>(c);
}

// A repeat count: decimal, octal with a leading 0; empty or zero for [c*].
std::optional<std::uint64_t> RepeatCount(const std::string& text) {
  const unsigned base = text.starts_with('0') ? 8 : 10;
  std::uint64_t count = 0;
  for (const char c : text) {
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (c < '0' || digit >= base) return std::nullopt;
    if (count > (std::numeric_limits<std::uint64_t>::max() - digit) / base) return std::nullopt;
    count = count * base + digit;
  }
  return count;
}

class TSetParser {
 public:
  TSetParser(std::string_view text, const char* name) : bytes_(Unescape(text)), name_(name) {}

  std::vector<TRun> Runs() {
    std::vector<TRun> runs;
    for (i_ = 0; i_ < bytes_.size();) {
      if (Is(bytes_[i_], '[') && i_ + 1 < bytes_.size()) {
        if (std::optional<TRun> run = Bracketed()) {
          runs.push_back(*run);
          continue;
        }
      }
      runs.push_back(RangeOrByte());
    }
    return runs;
  }
  // Whether the set held [=c=], which only SET1 may.
  bool HadEquivalence() const { return equivalence_; }

 private:
  std::optional<TRun> Bracketed() {
    const TSetByte& opener = bytes_[i_ + 1];
    if (Is(opener, ':') || Is(opener, '=')) {
      const char delimiter = static_cast<char>(opener.Value);
      if (const std::optional<std::size_t> end = Closing(bytes_, i_ + 2, delimiter)) {
        const std::string inner = Shown(bytes_, i_ + 2, *end);
        const std::string whole = Shown(bytes_, i_, *end + 2);
        TRun run;
        if (delimiter == ':') {
          if (inner.empty()) throw EEngineError("missing character class name '" + whole + "'");
          const std::optional<std::string> members = ClassBytes(inner);
          if (!members) throw EEngineError("invalid character class '" + inner + "'");
          run.Bytes = *members;
          run.Class = inner == "upper"   ? TClass::Upper
                      : inner == "lower" ? TClass::Lower
                                         : TClass::Other;
        } else {
          if (*end == i_ + 2) {
            throw EEngineError("missing equivalence class character '" + whole + "'");
          }
          if (*end != i_ + 3) {
            throw EEngineError("'" + inner + "': an equivalence class holds a single character");
          }
          run.Bytes = std::string(1, static_cast<char>(bytes_[i_ + 2].Value));
          equivalence_ = true;
        }
        run.Length = run.Bytes.size();
        i_ = *end + 2;
        return run;
      }
    }
    if (i_ + 2 < bytes_.size() && Is(bytes_[i_ + 2], '*')) {
      for (std::size_t end = i_ + 3; end < bytes_.size(); ++end) {
        if (!Is(bytes_[end], ']')) continue;
        const std::string text = Shown(bytes_, i_ + 3, end);
        const std::optional<std::uint64_t> count = RepeatCount(text);
        if (!count) throw EEngineError("invalid repeat count '" + text + "' in [c*n]");
        TRun run{std::string(1, static_cast<char>(bytes_[i_ + 1].Value)), *count};
        run.Fill = *count == 0;
        i_ = end + 1;
        return run;
      }
    }
    return std::nullopt;
  }

  TRun RangeOrByte() {
    const std::uint8_t first = bytes_[i_].Value;
    if (i_ + 2 < bytes_.size() && Is(bytes_[i_ + 1], '-')) {
      const std::uint8_t last = bytes_[i_ + 2].Value;
      if (last < first) {
        throw EEngineError("the range '" + Shown(bytes_, i_, i_ + 3) + "' in " + name_ +
                           " is in reverse order");
      }
      i_ += 3;
      TRun run;
      for (int b = first; b <= last; ++b) run.Bytes += static_cast<char>(b);
      run.Length = run.Bytes.size();
      return run;
    }
    ++i_;
    return TRun{std::string(1, static_cast<char>(first)), 1};
  }

  std::vector<TSetByte> bytes_;
  const char* name_;
  std::size_t i_ = 0;
  bool equivalence_ = false;
};

std::uint64_t TotalLength(const std::vector<TRun>& runs) {
  std::uint64_t length = 0;
  for (const TRun& run : runs) {
    if (run.Length > std::numeric_limits<std::uint64_t>::max() - length) {
      throw EEngineError("the repeat counts add up to more than a set can hold");
    }
    length += run.Length;
  }
  return length;
}

void CheckSet2(const std::vector<TRun>& runs, bool equivalence) {
  if (equivalence) throw EEngineError("[=c=] cannot appear in SET2");
  int fills = 0;
  for (const TRun& run : runs) {
    if (run.Class == TClass::Other) {
      throw EEngineError("the only character classes SET2 can hold are [:upper:] and [:lower:]");
    }
    fills += run.Fill ? 1 : 0;
  }
  if (fills > 1) throw EEngineError("only one [c*] can appear in SET2");
}

// Each [:upper:] or [:lower:] of SET2 has to stand where one of the two
// starts in SET1, as tr converts the case of one class into the other; tr
// looks no further than one place past SET1's end.
void CheckCaseClasses(const std::vector<TRun>& runs1, const std::vector<TRun>& runs2,
                      std::uint64_t length1) {
  std::vector<std::uint64_t> starts1;
  std::uint64_t place = 0;
  for (const TRun& run : runs1) {
    if (run.Class == TClass::Upper || run.Class == TClass::Lower) starts1.push_back(place);
    place += run.Length;
  }
  place = 0;
  for (const TRun& run : runs2) {
    if (run.Class != TClass::None && place <= length1 &&
        std::find(starts1.begin(), starts1.end(), place) == starts1.end()) {
      throw EEngineError(
          "misaligned [:upper:] or [:lower:]: SET1 has to hold [:lower:] or [:upper:] at "
          "the same place");
    }
    place += run.Length;
  }
}

}  // namespace

TByteTable TrTable(std::string_view set1, std::string_view set2) {
  TSetParser parser1(set1, "SET1");
  const std::vector<TRun> runs1 = parser1.Runs();
  for (const TRun& run : runs1) {
    if (run.Fill) throw EEngineError("[c*] cannot appear in SET1");
  }
  TSetParser parser2(set2, "SET2");
  std::vector<TRun> runs2 = parser2.Runs();
  CheckSet2(runs2, parser2.HadEquivalence());

  const std::uint64_t length1 = TotalLength(runs1);
  const std::uint64_t fixed2 = TotalLength(runs2);
  for (TRun& run : runs2) {
    if (run.Fill) run.Length = length1 > fixed2 ? length1 - fixed2 : 0;
  }
  CheckCaseClasses(runs1, runs2, length1);
  const std::uint64_t length2 = TotalLength(runs2);
  if (length1 > 0 && length2 == 0) throw EEngineError("SET2 cannot be empty when SET1 is not");
  if (length1 > length2) {
    if (runs2.back().Class != TClass::None) {
      throw EEngineError("SET2 cannot end with a character class when SET1 is longer");
    }
    // GNU tr's extension: SET2's last byte stands for the rest of SET1.
    const TRun& last = runs2.back();
    runs2.push_back(
        TRun{std::string(1, static_cast<char>(last.At(last.Length - 1))), length1 - length2});
  }

  TByteTable table;
  for (int b = 0; b < 256; ++b) table[b] = static_cast<std::uint8_t>(b);
  // Both sets walked in step, a stretch at a time where neither run changes;
  // a stretch of two repeats is one entry, so a long repeat costs nothing.
  std::size_t r1 = 0, r2 = 0;
  std::uint64_t o1 = 0, o2 = 0;
  while (r1 < runs1.size()) {
    const TRun& a = runs1[r1];
    if (o1 == a.Length) {
      ++r1, o1 = 0;
      continue;
    }
    const TRun& b = runs2[r2];
    if (o2 == b.Length) {
      ++r2, o2 = 0;
      continue;
    }
    const std::uint64_t stretch = std::min(a.Length - o1, b.Length - o2);
    const bool constant = a.Bytes.size() == 1 && b.Bytes.size() == 1;
    for (std::uint64_t k = constant ? stretch - 1 : 0; k < stretch; ++k) {
      table[a.At(o1 + k)] = b.At(o2 + k);
    }
    o1 += stretch;
    o2 += stretch;
  }
  return table;
}

}  // namespace frekvia
