#!/usr/bin/env bash
# Fails when a tracked source or header differs from what clang-format makes of it (the
# project's .clang-format); `clang-format -i FILE` fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "format: $(git ls-files '*.cpp' '*.h' | wc -l) files as clang-format writes them"
