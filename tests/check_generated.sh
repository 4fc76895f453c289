#!/usr/bin/env bash
# Regenerates a committed data file and compares it byte for byte.
#   check_generated.sh INPUT COMMITTED FRESH GENERATOR [ARGS...]
# runs GENERATOR ARGS... (which writes FRESH), then compares FRESH with
# COMMITTED. Exits 77 (skipped) when INPUT, the generator's source text, is
# absent; pass "-" as INPUT when the generator needs none.
set -euo pipefail
input=$1 committed=$2 fresh=$3
shift 3
if [ "$input" != "-" ] && [ ! -f "$input" ]; then
  echo "skipped: $input is not here"
  exit 77
fi
"$@"
if ! cmp -s "$committed" "$fresh"; then
  echo "$committed differs from a fresh run of: $*"
  exit 1
fi
echo "$committed regenerates identically"
