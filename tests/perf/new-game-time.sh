#!/usr/bin/env bash
# Time from "ucinewgame" to the next "readyok" (clearing the table and the
# caches, then storing the built-in book), over several new games.
#   tests/perf/new-game-time.sh [ENGINE] [RUNS]
set -euo pipefail
engine=${1:-build/x64/zel}
runs=${2:-10}
python3 - "$engine" "$runs" <<'PY'
import subprocess, sys, time, statistics
engine, runs = sys.argv[1], int(sys.argv[2])
p = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
def until(word):
    while True:
        line = p.stdout.readline()
        if not line: sys.exit("engine ended")
        if line.strip() == word: return
p.stdin.write("isready\n"); p.stdin.flush(); until("readyok")
times = []
for _ in range(runs):
    t = time.perf_counter()
    p.stdin.write("ucinewgame\nisready\n"); p.stdin.flush(); until("readyok")
    times.append((time.perf_counter() - t) * 1000)
p.stdin.write("quit\n"); p.stdin.flush(); p.wait()
print(f"ucinewgame to readyok over {runs} runs: median {statistics.median(times):.1f} ms, "
      f"worst {max(times):.1f} ms")
PY
