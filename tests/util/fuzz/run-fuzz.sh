#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Korvanth
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the version-parsing fuzzer with clang 14 (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in a build folder of its own, seeds it with the
# test fixtures and runs it for a bounded time. Fails when the fuzzer finds a
# crash; the input is then left in the work directory as crash-* (keep it in
# regressions/ once fixed).
#
#   tests/util/fuzz/run-fuzz.sh [seconds] [work directory]
#
# Defaults: 60 seconds, build-fuzz/ in the repository. Needs clang-14 and
# libclang-rt-14-dev; CC_FUZZ and CXX_FUZZ name other compilers.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
SECONDS_TO_RUN="${1:-60}"
WORK="${2:-$ROOT/build-fuzz}"
CC="${CC_FUZZ:-clang-14}"
CXX="${CXX_FUZZ:-clang++-14}"

echo "== building the fuzzer and the seed generator with $CXX =="
# Every library gets the fuzzer's coverage instrumentation, so that it is the
# parser the fuzzer explores and not only its own entry point.
cmake -S "$ROOT" -B "$WORK" -DFREKVIA_BUILD_WINDOWS=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" \
  -DCMAKE_CXX_FLAGS="-O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake --build "$WORK" --parallel "$(nproc)" --target version_fuzzer make_seed_corpus
FUZZER="$WORK/tests/util/fuzz/version_fuzzer"

mkdir -p "$WORK/corpus"
"$WORK/tests/util/fuzz/make_seed_corpus" "$WORK/seeds"
echo "== fuzzing for $SECONDS_TO_RUN s =="
cd "$ROOT"
"$FUZZER" -max_total_time="$SECONDS_TO_RUN" -max_len=8192 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$WORK/" \
  "$WORK/corpus" "$WORK/seeds" tests/util/fuzz/regressions
