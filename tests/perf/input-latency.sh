#!/usr/bin/env bash
# Measures how promptly the engine answers input (see input_latency.cpp):
# builds the small measuring tool and runs it against an engine binary.
#   tests/perf/input-latency.sh [ENGINE [WRAPPER]] [-- --rounds N]
# Examples:
#   tests/perf/input-latency.sh build/x64/zel
#   tests/perf/input-latency.sh build/x32/zel qemu-i386
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
engine="${1:-$root/build/x64/zel}"
wrap="${2:-}"
shift $(( $# > 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift
tool="$root/build/perf/input_latency"
mkdir -p "$(dirname "$tool")"
if [ ! -x "$tool" ] || [ "$root/tests/perf/input_latency.cpp" -nt "$tool" ] ||
   [ "$root/tests/e2e/child_process.h" -nt "$tool" ]; then
  g++ -std=c++20 -O2 -Wall -Wextra -I "$root/tests/e2e" \
    -o "$tool" "$root/tests/perf/input_latency.cpp"
fi
args=(--engine "$engine")
[ -n "$wrap" ] && args+=(--wrap "$wrap")
exec "$tool" "${args[@]}" "$@"
