#!/usr/bin/env bash
# Every header compiles alone: builds the headers_alone target (one translation unit per
# header, with its folder's include path) in build-headers. clang reads template bodies where
# they stand, so it also catches a template that uses a type its header only declares.
# Warnings are the main build's business; here only errors count.
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-headers -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DBRICKWAVE_WERROR=OFF >/dev/null
cmake --build build-headers -j "$(nproc 2>/dev/null || echo 2)" --target headers_alone
echo "headers: each compiles alone"
