# Shared by the measurement scripts (sourced, not run): where a build's
# engine is and how to start it, and the median of a list of numbers.

perf_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Sets `engine_command` to the command that starts the engine of a build
# folder (relative to the repository or absolute); the 32-bit engine runs
# under qemu-i386 on a 64-bit kernel. Returns 1, saying so, without an engine.
engine_for_build() {
    local build=$1 dir=$1
    [[ "$dir" = /* ]] || dir="$perf_root/$dir"
    local engine="$dir/zel"
    if [ ! -x "$engine" ]; then
        echo "$build: no engine at $engine (skipped)"
        return 1
    fi
    engine_command=("$engine")
    if [[ "$(basename "$build")" == x32 ]] && [ "$(uname -m)" = x86_64 ] &&
        command -v qemu-i386 >/dev/null; then
        engine_command=(qemu-i386 "$engine")
    fi
}

# The median of the numbers given as arguments (the lower one of an even count).
median_of() {
    printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"
}

# The largest of the numbers given as arguments.
worst_of() {
    printf '%s\n' "$@" | sort -n | tail -n 1
}
