// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Strict readers of the formats the program writes, independent of its own
// writer: RFC 8259 JSON and RFC 4180 CSV. Anything they do not accept throws.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace frekvia::test {

struct TJson;
using TJsonObject = std::map<std::string, TJson>;
using TJsonArray = std::vector<TJson>;

struct TJson {
  // Numbers are kept as their text, so that their digits can be compared.
  struct TNumber {
    std::string Text;
  };
  std::variant<std::nullptr_t, bool, TNumber, std::string, TJsonArray, TJsonObject> Value;

  const TJson& operator[](const std::string& key) const;
  const TJson& operator[](std::size_t index) const;
  const std::string& String() const;
  const std::string& Number() const;
  std::size_t Size() const;
};

// One JSON text, surrounded by nothing but white space; strings come back as UTF-8.
TJson ParseJson(std::string_view text);

// Records of fields, quoted or not, each record ended by CRLF.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

}  // namespace frekvia::test
