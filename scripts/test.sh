#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Stops on the first memory fault.
# Then the ad relay test once more under ThreadSanitizer.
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
