#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Stops on the first memory fault.
# Then the ad relay test once more under ThreadSanitizer, a short headless run of
# the release build that scripts/run.sh starts, and the Debian package made from
# that build (scripts/package_check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD=build/asan
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRIPEAKS_SANITIZE=ON -DTRIPEAKS_WERROR=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"

# The ad relay takes callbacks from another thread: its test runs again under
# ThreadSanitizer (only that test's executable is built for it).
TSAN_BUILD=build/tsan
cmake -S . -B "$TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRIPEAKS_TSAN=ON -DTRIPEAKS_WERROR=ON >/dev/null
cmake --build "$TSAN_BUILD" -j"$(nproc)" --target test_ads
TSAN_OPTIONS=halt_on_error=1 "$TSAN_BUILD/test_ads" --gtest_filter='AdsTest.Relay*'

# The release build scripts/run.sh makes, with everything its install holds (the
# package is made from it below), then run headless through the first screen to
# the title and on one board, each run ending with a screenshot and a state dump.
RELEASE_BUILD=build/release
cmake -S . -B "$RELEASE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIPEAKS_TESTS=OFF >/dev/null
cmake --build "$RELEASE_BUILD" -j"$(nproc)"
smoke=$(mktemp -d)
trap 'rm -rf "$smoke"' EXIT
for run in "first --frames 240" "board --scene B1 --frames 120"; do
  set -- $run
  name=$1
  shift
  if ! "$RELEASE_BUILD/tripeaks" --headless --prefs-dir "$smoke/prefs" "$@" \
       --screenshot "$smoke/$name.png" --dump-state "$smoke/$name.json" >"$smoke/$name.log" 2>&1; then
    cat "$smoke/$name.log"
    echo "test: the release build's $name run failed" >&2
    exit 1
  fi
  if [ ! -s "$smoke/$name.png" ] || [ ! -s "$smoke/$name.json" ]; then
    echo "test: the release build's $name run left no screenshot or state dump" >&2
    exit 1
  fi
done
echo "test: the release build runs"

# The Debian package of that build: lintian, install, the installed game's run,
# removal.
scripts/package_check.sh "$RELEASE_BUILD"
