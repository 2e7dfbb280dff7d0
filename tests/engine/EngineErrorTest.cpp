// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The one place where the engine's messages are written out: every other test
// takes them from EngineError.h, so a slip in a text shows up only here.
#include "EngineError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NamedRows.h"

namespace frekvia {
namespace {

using support::PrintTo;

struct TMessageRow {
  const char* Name;
  std::function<void()> Fail;
  TErrorKind Kind;
  const char* Text;
};

class EngineMessages : public ::testing::TestWithParam<TMessageRow> {};

TEST_P(EngineMessages, AreThePlatformsGermanTexts) {
  const TMessageRow& row = GetParam();
  try {
    row.Fail();
    FAIL() << "no error";
  } catch (const EEngineError& e) {
    EXPECT_STREQ(e.what(), row.Text);
    EXPECT_EQ(e.Kind(), row.Kind);
  }
}

// The name goes in as its bytes, not as text: here one that is no UTF-8.
const TMessageRow MessageRows[] = {
    {"CannotOpen", [] { ThrowCannotOpen("/tmp/a b\xE9.bin"); }, TErrorKind::CannotOpen,
     "Datei /tmp/a b\xE9.bin kann nicht geöffnet werden"},
    {"CannotCreate", [] { ThrowCannotCreate("/tmp/a b\xE9.bin"); }, TErrorKind::CannotCreate,
     "Datei /tmp/a b\xE9.bin kann nicht erstellt werden"},
    {"StreamRead", [] { ThrowStreamRead(); }, TErrorKind::StreamRead, "Stream-Read-Fehler"},
    {"StreamWrite", [] { ThrowStreamWrite(); }, TErrorKind::StreamWrite, "Stream-Write-Fehler"},
};
INSTANTIATE_TEST_SUITE_P(Engine, EngineMessages, ::testing::ValuesIn(MessageRows),
                         support::TRowName{});

}  // namespace
}  // namespace frekvia
