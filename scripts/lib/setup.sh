# Shared set-up of scripts/test and scripts/mfparse; sourced, not run. Provides:
#   mfparse_install_deps   installs the Debian packages the build needs that are missing
#                          (as root), or names them and exits 1 (as any other user); a script
#                          that needs more packages lists them in mfparse_extra_packages first,
#                          written as the entries of mfparse_packages
#   mfparse_build [--quiet] [TARGET]
#                          configures build/ (Release) and builds TARGET (default: all) with
#                          one job per core (fewer when memory is short; MFPARSE_JOBS sets
#                          the number). --quiet sends the configure and build output to
#                          build/build.log and shows it only when a step fails.
#   mfparse_build_in DIR [CMAKE_ARG...] [-- TARGET...]
#                          configures DIR with the CMAKE_ARGs and builds the TARGETs (default:
#                          all) with mfparse_jobs jobs, output shown; for the extra build
#                          directories of scripts/fuzz and scripts/test-sanitized
# All messages go to standard error, so that standard output stays the tool's.
# Expects the caller to have set -euo pipefail and to run from the repository root.

# The packages, each with a file or command whose presence shows it is there.
mfparse_packages=(
    "cmake:cmd:cmake"
    "make:cmd:make"
    "g++:cmd:g++"
    "clang-14:cmd:clang++-14"
    "pkg-config:cmd:pkg-config"
    "libboost-dev:file:/usr/include/boost/version.hpp"
    "libboost-regex-dev:file:/usr/include/boost/regex.hpp"
    "libboost-context-dev:file:/usr/include/boost/context/fiber.hpp"
    "libgtest-dev:file:/usr/include/gtest/gtest.h"
    "libbenchmark-dev:file:/usr/include/benchmark/benchmark.h"
    "nlohmann-json3-dev:file:/usr/include/nlohmann/json.hpp"
    "python3-jsonschema:file:/usr/lib/python3/dist-packages/jsonschema/__init__.py"
)
# Packages that one script alone needs (scripts/fuzz sets them); same form as above.
mfparse_extra_packages=()

# Succeeds when package $1 is installed: dpkg says so, or its probe ($2 kind, $3 what) is found.
mfparse_have_package() {
    local package=$1 kind=$2 what=$3
    if command -v dpkg-query >/dev/null 2>&1 &&
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        return 0
    fi
    case $kind in
        cmd) command -v "$what" >/dev/null 2>&1 ;;
        file) [[ -e $what ]] ;;
        *) return 1 ;;
    esac
}

mfparse_install_deps() {
    local entry package kind what
    local missing=()
    for entry in "${mfparse_packages[@]}" "${mfparse_extra_packages[@]}"; do
        IFS=: read -r package kind what <<<"$entry"
        mfparse_have_package "$package" "$kind" "$what" || missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0

    if [[ $(id -u) -ne 0 ]]; then
        echo "error: missing Debian packages: ${missing[*]}" >&2
        echo "       install them with: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "installing missing packages: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y --no-install-recommends "${missing[@]}" >&2; then
        echo "install failed; updating the package lists and trying again" >&2
        apt-get update >&2
        apt-get install -y --no-install-recommends "${missing[@]}" >&2
    fi
}

# The number of parallel build jobs: MFPARSE_JOBS if set, else one per core, but no more than
# one per 1.5 GiB of available memory (a Spirit translation unit can take that much).
mfparse_jobs() {
    if [[ -n ${MFPARSE_JOBS:-} ]]; then
        echo "$MFPARSE_JOBS"
        return
    fi
    local jobs available_kib by_memory
    jobs=$(nproc)
    available_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
    if [[ -n $available_kib ]]; then
        by_memory=$((available_kib / (3 * 512 * 1024)))
        [[ $by_memory -lt 1 ]] && by_memory=1
        [[ $by_memory -lt $jobs ]] && jobs=$by_memory
    fi
    echo "$jobs"
}

mfparse_build() {
    local quiet=false
    if [[ ${1:-} == --quiet ]]; then
        quiet=true
        shift
    fi
    local target_args=()
    [[ -n ${1:-} ]] && target_args=(--target "$1")
    local jobs
    jobs=$(mfparse_jobs)

    local configure=(cmake -S . -B build -DCMAKE_BUILD_TYPE=Release)
    local build=(cmake --build build -j"$jobs" "${target_args[@]}")
    if ! $quiet; then
        "${configure[@]}"
        "${build[@]}"
        return
    fi
    mkdir -p build
    local log=build/build.log
    if ! { "${configure[@]}" && "${build[@]}"; } >"$log" 2>&1; then
        cat "$log" >&2
        echo "error: build failed (log: $log)" >&2
        exit 1
    fi
}

mfparse_build_in() {
    local dir=$1
    shift
    local configure_args=()
    while [[ $# -gt 0 && $1 != -- ]]; do
        configure_args+=("$1")
        shift
    done
    [[ $# -gt 0 ]] && shift
    local build=(cmake --build "$dir" -j"$(mfparse_jobs)")
    [[ $# -gt 0 ]] && build+=(--target "$@")
    cmake -S . -B "$dir" "${configure_args[@]}"
    "${build[@]}"
}
