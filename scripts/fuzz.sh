#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build-fuzz/ and runs each one.
#   scripts/fuzz.sh                 a short fixed number of runs per target (what CI does: a few
#                                   seconds each; the hotkey file target starts a window per run)
#   scripts/fuzz.sh RUNS [TARGET]   RUNS executions (-1: until stopped) of every target or one
# Each target starts from its seed corpus in tests/fuzz/corpus/<name>/ and keeps what it
# finds in build-fuzz/corpus/<name>/; a crash leaves its input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-}
only=${2:-}
targets=(profile_parse profile_round_trip hotkey_file)
declare -A short_runs=([profile_parse]=20000 [profile_round_trip]=20000 [hotkey_file]=200)

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLET_FUZZ=ON -DQUILLET_BENCH=OFF -DQUILLET_X11=OFF "${launcher[@]}" >/dev/null
build_targets=()
for target in "${targets[@]}"; do
  if [ -z "$only" ] || [ "$only" = "$target" ]; then
    build_targets+=("${target}_fuzzer")
  fi
done
cmake --build build-fuzz -j "$(nproc)" --target "${build_targets[@]}"

# The font library's one-time allocations live until exit; leaks are not what these look for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  if [ -n "$only" ] && [ "$only" != "$target" ]; then
    continue
  fi
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  target_runs=${runs:-${short_runs[$target]}}
  echo "== $target: $target_runs runs"
  "build-fuzz/tests/fuzz/${target}_fuzzer" -runs="$target_runs" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/${target}-" "$corpus" "tests/fuzz/corpus/$target"
done
