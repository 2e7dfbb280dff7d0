#!/usr/bin/env bash
# Builds the version-parsing fuzzer with clang 14 (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer), seeds it with the test fixtures and runs it for
# a bounded time. Fails when the fuzzer finds a crash; the input is then left
# in the work directory as crash-* (keep it in regressions/ once fixed).
#
#   tests/util/fuzz/run-fuzz.sh [seconds] [work directory]
#
# Defaults: 60 seconds, build-fuzz/ in the repository. Needs clang-14 and
# libclang-rt-14-dev.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
SECONDS_TO_RUN="${1:-60}"
WORK="${2:-$ROOT/build-fuzz}"
CXX="${CXX_FUZZ:-clang++-14}"

LAYER=(util/ByteSource.cpp util/ElfLocator.cpp util/FilesTool.cpp util/PeLocator.cpp
       util/VersionBlock.cpp util/VersionFile.cpp util/VersionLocator.cpp
       util/VersionBlockWriter.cpp engine/Cp1252.cpp
       tests/util/VersionFixtures.cpp tests/util/VersionProbe.cpp)
FLAGS=(-std=c++20 -g -O1 -Wall -Wextra -I"$ROOT/util" -I"$ROOT/engine" -I"$ROOT/tests/util")

mkdir -p "$WORK/corpus"
cd "$ROOT"
echo "== building the fuzzer and the seed generator with $CXX =="
"$CXX" "${FLAGS[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "${LAYER[@]}" tests/util/fuzz/VersionFuzzer.cpp -o "$WORK/version-fuzzer"
"$CXX" "${FLAGS[@]}" "${LAYER[@]}" tests/util/fuzz/MakeSeedCorpus.cpp -o "$WORK/make-seed-corpus"

"$WORK/make-seed-corpus" "$WORK/seeds"
echo "== fuzzing for $SECONDS_TO_RUN s =="
"$WORK/version-fuzzer" -max_total_time="$SECONDS_TO_RUN" -max_len=8192 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$WORK/" \
  "$WORK/corpus" "$WORK/seeds" tests/util/fuzz/regressions
