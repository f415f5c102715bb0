#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 600)
# on its seed corpus (tools/fuzz/corpus/<target>/, never written to: new inputs go
# to build/fuzz/corpus/<target>/). A crash leaves its input in build/fuzz/ and
# stops the run with a non-zero status.
#   tools/fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/../.."
SECONDS_EACH=${1:-600}
shift || true
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: installing clang"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi
scripts/setup.sh
BUILD=build/fuzz
CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIPEAKS_FUZZ=ON -DTRIPEAKS_TESTS=OFF >/dev/null
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  for f in tools/fuzz/*_fuzz.cpp; do TARGETS+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]}"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
for t in "${TARGETS[@]}"; do
  mkdir -p "$BUILD/corpus/$t"
  dict=()
  [ -f "tools/fuzz/$t.dict" ] && dict=(-dict="tools/fuzz/$t.dict")
  echo "fuzz: $t for ${SECONDS_EACH}s"
  status=0
  "$BUILD/$t" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -artifact_prefix="$BUILD/$t-" \
    "${dict[@]}" "$BUILD/corpus/$t" "tools/fuzz/corpus/$t" >"$BUILD/$t.log" 2>&1 || status=$?
  grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|SUMMARY|artifact_prefix|Test unit written)" \
    "$BUILD/$t.log" || true
  if [ "$status" -ne 0 ]; then
    tail -40 "$BUILD/$t.log"
    echo "fuzz: $t failed (status $status); its log is $BUILD/$t.log" >&2
    exit 1
  fi
done
