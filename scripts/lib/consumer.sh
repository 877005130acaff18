# shellcheck shell=bash
# The packaging check of scripts/test; sourced, not run. Provides:
#   mfparse_check_consumer [BUILD_DIR]
#                          installs BUILD_DIR (default: build, already built) into a fresh
#                          BUILD_DIR/install-test, configures and builds examples/consumer
#                          against that copy alone in BUILD_DIR/consumer-test, runs it and
#                          checks what it prints, and runs its check of the tree walk. Returns non-zero, with the reason on
#                          standard error, when any step fails.
# Expects the caller to have set -euo pipefail and to run from the repository root. Uses
# mfparse_jobs from scripts/lib/setup.sh.

mfparse_check_consumer() {
    local build=${1:-build}
    local prefix consumer
    prefix="$(pwd)/$build/install-test"
    consumer="$build/consumer-test"

    # Fresh copies, so that nothing left from an earlier run hides a missing install rule.
    rm -rf "$prefix" "$consumer"
    echo "packaging: installing $build into $prefix" >&2
    cmake --install "$build" --prefix "$prefix" >"$build/install-test.log" 2>&1 || {
        cat "$build/install-test.log" >&2
        echo "error: cmake --install failed" >&2
        return 1
    }

    # Only the installed copy: no package registry, no build tree of this project.
    echo "packaging: building examples/consumer against it" >&2
    if ! {
        cmake -S examples/consumer -B "$consumer" -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF &&
            cmake --build "$consumer" -j"$(mfparse_jobs)"
    } >"$build/consumer-test.log" 2>&1; then
        cat "$build/consumer-test.log" >&2
        echo "error: examples/consumer does not build against the installed package" >&2
        return 1
    fi
    if ! grep -q "MfExprParse_DIR:PATH=$prefix/" "$consumer/CMakeCache.txt"; then
        echo "error: examples/consumer found MfExprParse somewhere else than in $prefix:" >&2
        grep "MfExprParse_DIR" "$consumer/CMakeCache.txt" >&2 || true
        return 1
    fi

    local expected actual
    expected=$'plus(a, mtimes(b, mpower(c, 2)))\na + b * c ^ 2\nnodes: 7\npaths: a b c\noperators: plus mtimes mpower'
    actual=$("$consumer/consumer" 'a + b * c ^ 2') || {
        echo "error: examples/consumer failed (exit status $?)" >&2
        return 1
    }
    if [[ $actual != "$expected" ]]; then
        echo "error: examples/consumer printed:" >&2
        printf '%s\n' "$actual" >&2
        echo "expected:" >&2
        printf '%s\n' "$expected" >&2
        return 1
    fi
    # Counts the nodes of a + b * c, and walks a chain of 2,000,000 operands on a 256 KiB stack.
    "$consumer/consumer" --check-walk >&2 || {
        echo "error: examples/consumer --check-walk failed (exit status $?)" >&2
        return 1
    }
    echo "packaging: examples/consumer builds against the installed package and runs" >&2
}
