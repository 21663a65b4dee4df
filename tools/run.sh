#!/usr/bin/env bash
# Builds the program alone (not the tests nor the benchmark) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target marvolin
exec ./build/app/marvolin
