// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The pieces of the texts written for other programs: numbers as they are
// printed, and file names and other fields quoted for CSV, JSON and XML.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace frekvia {

// value with exactly this many decimals, '.' as the decimal point whatever the locale.
std::string Fixed(double value, int decimals);

// Length of the valid UTF-8 sequence at text[i], 0 when there is none.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i);

// A CSV field by RFC 4180: quoted where it holds a comma, a quote or a line break.
std::string CsvField(const std::string& field);
// A JSON string of the system's bytes; bytes that are no UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);
// Character data of XML 1.0 for the system's bytes: markup characters as
// references; bytes that are no UTF-8 and characters XML does not allow
// become U+FFFD.
std::string XmlText(std::string_view text);

}  // namespace frekvia
