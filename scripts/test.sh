#!/usr/bin/env bash
# Installs what is missing, builds incrementally and runs every test through
# CTest: the normal build (the one scripts/run.sh builds too) and lintian on
# its Debian package, then the Release build of the standard-library layers
# and the tool, then the sanitizer build of the standard-library layers and
# the command-line tool, then a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/editor-env.sh
scripts/setup.sh

jobs=$(nproc)
configure_release
cmake --build build/release -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build/release --output-on-failure -j "$jobs" --timeout 300

scripts/check-package.sh

# Root reads and writes past permission bits, so the tests of refused access
# skip for root; they run once more without those capabilities.
no_file_caps=(setpriv --bounding-set -dac_override,-dac_read_search)
if [ "$(id -u)" -eq 0 ] && "${no_file_caps[@]}" true 2>/dev/null; then
  "${no_file_caps[@]}" ctest --test-dir build/release --output-on-failure --timeout 300 \
    -R 'Unreadable|ReadOnlyFolder|NoReadPermission|ReadOnlyDirectory|CannotBeWritten'
fi

# The Release configuration (-O3) warns where the others do not; the
# standard-library layers and the tool are built and tested in it too.
cmake -S . -B build/release-o3 -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKORAN_WERROR=ON \
  -DVELKORAN_WITH_GUI=OFF -DVELKORAN_WITH_BENCH=OFF >/dev/null
cmake --build build/release-o3 -j "$jobs"
ctest --test-dir build/release-o3 --output-on-failure -j "$jobs" --timeout 300

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELKORAN_SANITIZE=ON -DVELKORAN_WERROR=ON \
  -DVELKORAN_WITH_GUI=OFF -DVELKORAN_WITH_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300

# Fuzzing: each libFuzzer target (clang++, ASan + UBSan) runs for a short,
# fixed time from its seed corpus in fuzz/corpus. New inputs go to a scratch
# folder, never into the repository; a finding stops the run and is kept in
# build/fuzz/findings.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKORAN_WERROR=ON \
  -DVELKORAN_FUZZ=ON -DVELKORAN_WITH_GUI=OFF -DVELKORAN_WITH_BENCH=OFF >/dev/null
fuzz_targets=(fuzz_area_line fuzz_flag_ops fuzz_format_flags fuzz_address fuzz_vars_ctl fuzz_area_table
  fuzz_areafix_request fuzz_stored_message)
cmake --build build/fuzz -j "$jobs" --target "${fuzz_targets[@]}"
mkdir -p build/fuzz/findings
for target in "${fuzz_targets[@]}"; do
  scratch=$(mktemp -d)
  echo "fuzzing $target for 15 s"
  build/fuzz/fuzz/"$target" -max_total_time=15 -print_final_stats=1 \
    -artifact_prefix="$PWD/build/fuzz/findings/$target-" "$scratch" "$PWD/fuzz/corpus/$target" \
    2>&1 | tail -n 12
  rm -rf "$scratch"
done
