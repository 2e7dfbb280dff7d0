// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextReaders.h"

#include <cstdint>
#include <stdexcept>

namespace frekvia::test {
namespace {

// Reads JSON by recursive descent over the view. at_ is its only state: each method advances it
// past what it consumes, and any error throws runtime_error with that byte offset. The viewed text
// must outlive the reader.
class TJsonReader {
 public:
  explicit TJsonReader(std::string_view text) : text_(text) {}

  // The whole text must be one value, with only whitespace around it.
  TJson Document() {
    TJson value = Value();
    SkipSpace();
    if (at_ != text_.size()) Fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("JSON: " + what + " at " + std::to_string(at_));
  }
  // Skips only the four whitespace characters JSON allows.
  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  // Fails at the end of the text instead of reading past it, which bounds-checks every caller that
  // peeks.
  char Peek() {
    if (at_ >= text_.size()) Fail("unexpected end");
    return text_[at_];
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++at_;
  }
  // substr stops at the end of the text, so a short tail simply fails to match.
  bool Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // Text that starts no object, array, string or literal goes to Number, which fails with "digit
  // expected".
  TJson Value() {
    SkipSpace();
    const char c = Peek();
    if (c == '{') return Object();
    if (c == '[') return Array();
    if (c == '"') return TJson{String()};
    if (Literal("true")) return TJson{true};
    if (Literal("false")) return TJson{false};
    if (Literal("null")) return TJson{nullptr};
    return TJson{Number()};
  }

  // A duplicate key fails instead of one value being dropped. A comma directly before '}' fails in
  // String's Expect('"').
  TJson Object() {
    Expect('{');
    TJsonObject object;
    SkipSpace();
    if (Peek() == '}') {
      ++at_;
      return TJson{object};
    }
    for (;;) {
      SkipSpace();
      std::string key = String();
      SkipSpace();
      Expect(':');
      if (!object.emplace(key, Value()).second) Fail("duplicate key " + key);
      SkipSpace();
      if (Peek() == ',') {
        ++at_;
        continue;
      }
      Expect('}');
      return TJson{object};
    }
  }

  // A comma directly before ']' fails, because Value passes ']' to Number.
  TJson Array() {
    Expect('[');
    TJsonArray array;
    SkipSpace();
    if (Peek() == ']') {
      ++at_;
      return TJson{array};
    }
    for (;;) {
      array.push_back(Value());
      SkipSpace();
      if (Peek() == ',') {
        ++at_;
        continue;
      }
      Expect(']');
      return TJson{array};
    }
  }

  // Keeps the number's source text and never converts it, so no precision is lost. It accepts an
  // optional minus, then a lone 0 or digits, then an optional fraction and an optional exponent,
  // each needing at least one digit. After "01", only "0" is taken, and the "1" then fails in the
  // caller. A leading '+' fails.
  TJson::TNumber Number() {
    const std::size_t start = at_;
    auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      if (at_ == from) Fail("digit expected");
    };
    if (Peek() == '-') ++at_;
    if (Peek() == '0') {
      ++at_;
    } else {
      digits();
    }
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      digits();
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      digits();
    }
    return {std::string(text_.substr(start, at_ - start))};
  }

  // Encodes a code point in 1 to 4 bytes; callers give at most 0x10FFFF. For example, 0xE9 gives
  // C3 A9.
  static void AppendUtf8(std::string& s, std::uint32_t code) {
    if (code < 0x80) {
      s += static_cast<char>(code);
    } else if (code < 0x800) {
      s += static_cast<char>(0xC0 | code >> 6);
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      s += static_cast<char>(0xE0 | code >> 12);
      s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | code >> 18);
      s += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // Reads exactly four hex digits, in either case.
  std::uint32_t Hex4() {
    std::uint32_t code = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = Peek();
      ++at_;
      code <<= 4;
      if (h >= '0' && h <= '9') {
        code |= static_cast<std::uint32_t>(h - '0');
      } else if (h >= 'a' && h <= 'f') {
        code |= static_cast<std::uint32_t>(h - 'a' + 10);
      } else if (h >= 'A' && h <= 'F') {
        code |= static_cast<std::uint32_t>(h - 'A' + 10);
      } else {
        Fail("bad \\u escape");
      }
    }
    return code;
  }

  // Checks the raw UTF-8 as well: JSON text is Unicode.
  std::string String() {
    Expect('"');
    std::string s;
    for (;;) {
      const auto c = static_cast<std::uint8_t>(Peek());
      if (c == '"') {
        ++at_;
        return s;
      }
      if (c < 0x20) Fail("raw control character in a string");
      if (c == '\\') {
        ++at_;
        const char e = Peek();
        ++at_;
        switch (e) {
          case '"':
            s += '"';
            break;
          case '\\':
            s += '\\';
            break;
          case '/':
            s += '/';
            break;
          case 'b':
            s += '\b';
            break;
          case 'f':
            s += '\f';
            break;
          case 'n':
            s += '\n';
            break;
          case 'r':
            s += '\r';
            break;
          case 't':
            s += '\t';
            break;
          case 'u': {
            std::uint32_t code = Hex4();
            if (code >= 0xD800 && code < 0xDC00) {
              if (!Literal("\\u")) Fail("lone surrogate");
              const std::uint32_t low = Hex4();
              if (low < 0xDC00 || low > 0xDFFF) Fail("bad surrogate pair");
              code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            } else if (code >= 0xDC00 && code <= 0xDFFF) {
              Fail("lone surrogate");
            }
            AppendUtf8(s, code);
            break;
          }
          default:
            Fail("bad escape");
        }
        continue;
      }
      // The length comes from the lead byte. A continuation byte (0x80 to 0xBF) or a byte from
      // 0xF8 up gets 0 and fails.
      std::size_t length = c < 0x80             ? 1
                           : (c & 0xE0) == 0xC0 ? 2
                           : (c & 0xF0) == 0xE0 ? 3
                           : (c & 0xF8) == 0xF0 ? 4
                                                : 0;
      if (length == 0 || at_ + length > text_.size()) Fail("bad UTF-8");
      // 0x7F >> length keeps the lead byte's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for
      // 4.
      std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text_[at_ + k]);
        if ((next & 0xC0) != 0x80) Fail("bad UTF-8");
        code = code << 6 | (next & 0x3F);
      }
      // Refuses overlong forms: for example, C0 80 decodes to 0, which is below min[2] = 0x80, and
      // fails.
      const std::uint32_t min[] = {0, 0, 0x80, 0x800, 0x10000};
      if (code < min[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        Fail("bad UTF-8");
      s.append(text_.substr(at_, length));
      at_ += length;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

// Each accessor throws std::bad_variant_access on a value of the wrong kind, and the two
// operator[] throw std::out_of_range for a missing key or index.
const TJson& TJson::operator[](const std::string& key) const {
  return std::get<TJsonObject>(Value).at(key);
}
const TJson& TJson::operator[](std::size_t index) const {
  return std::get<TJsonArray>(Value).at(index);
}
const std::string& TJson::String() const {
  return std::get<std::string>(Value);
}
const std::string& TJson::Number() const {
  return std::get<TNumber>(Value).Text;
}
// Works on arrays and objects only; any other kind throws.
std::size_t TJson::Size() const {
  if (const auto* array = std::get_if<TJsonArray>(&Value)) return array->size();
  return std::get<TJsonObject>(Value).size();
}

TJson ParseJson(std::string_view text) {
  return TJsonReader(text).Document();
}

// Every record, the last one included, must end in CRLF, so a bare LF throws. Fields are separated
// by commas, and in a quoted field "" stands for one quote. Empty text gives no records; a lone
// "\r\n" gives one record with one empty field.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::size_t at = 0;
  while (at < text.size()) {
    std::vector<std::string> record;
    for (;;) {
      std::string field;
      // After the closing quote, the next character must be a comma or CRLF, or the record check
      // below throws.
      if (at < text.size() && text[at] == '"') {
        ++at;
        for (;;) {
          if (at >= text.size()) throw std::runtime_error("CSV: unterminated quote");
          if (text[at] == '"') {
            if (at + 1 < text.size() && text[at + 1] == '"') {
              field += '"';
              at += 2;
              continue;
            }
            ++at;
            break;
          }
          field += text[at++];
        }
      } else {
        while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
          if (text[at] == '"') throw std::runtime_error("CSV: quote in an unquoted field");
          field += text[at++];
        }
      }
      record.push_back(field);
      if (at < text.size() && text[at] == ',') {
        ++at;
        continue;
      }
      if (text.substr(at, 2) != "\r\n") throw std::runtime_error("CSV: record not ended by CRLF");
      at += 2;
      break;
    }
    records.push_back(record);
  }
  return records;
}

}  // namespace frekvia::test
