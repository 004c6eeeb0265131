#!/usr/bin/env bash
# Builds and runs the capture benchmark (imaging_bench) headless.
# Usage: bench/run_imaging_bench.sh [build directory, default build]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target imaging_bench -j2
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/bench/imaging_bench"
