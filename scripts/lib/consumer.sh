# shellcheck shell=bash
# The packaging check of scripts/test, a matrix of consumer projects; sourced, not run.
# Provides:
#   mfparse_check_consumers [BUILD_DIR]
#       installs BUILD_DIR (default: build, already built, static libraries) into a fresh
#       BUILD_DIR/packaging/static, then builds each entry below from scratch in
#       BUILD_DIR/packaging/NAME against one installation alone, and runs it:
#         cxx17       examples/consumer with g++ in C++17, static libraries
#         clang       examples/consumer with clang++-14 in its default standard (C++14, so
#                     the package must raise it), static libraries
#         plugin      examples/plugin: a shared library linking the static libraries,
#                     loaded with dlopen() by a host program; it must export none of them
#         pkgconfig   examples/pkgconfig: a Makefile with the flags of mfexprparse.pc
#         cxx20       examples/consumer with g++ in C++20 against shared libraries, which
#                     BUILD_DIR/packaging/shared-build builds (libraries and tool only: a
#                     shared build leaves out the tests and benchmarks, and needs neither
#                     GoogleTest nor Google Benchmark) and installs into a fresh
#                     BUILD_DIR/packaging/shared; also checks their sonames and that the
#                     installed tool finds them by itself, in a moved copy too, and that
#                     exceptions raised in them keep their types in the programs
#         subproject  examples/subproject, which adds this source tree with add_subdirectory
#                     and exports a library of its own linking MfExpr::parse; it must
#                     configure without GoogleTest, Google Benchmark and nlohmann-json, keep
#                     its build type unset and list its own test alone, pass it and install
#       The code of each consumer is compiled with -Wall -Wextra -Wpedantic -Werror. The two
#       library builds are configured afresh each time but keep their objects. Prints each
#       entry's result and time; returns non-zero when any entry fails, with the reason and
#       the end of the entry's log (BUILD_DIR/packaging/NAME.log) on standard error.
# Expects the caller to have set -euo pipefail and to run from the repository root. Uses
# mfparse_jobs from scripts/lib/setup.sh.

mfparse_consumer_warnings=(-Wall -Wextra -Wpedantic -Werror)
# What examples/consumer prints for the text.
mfparse_consumer_text='a + b * c ^ 2'
mfparse_consumer_expected=$'plus(a, mtimes(b, mpower(c, 2)))\na + b * c ^ 2\nnodes: 7\npaths: a b c\noperators: plus mtimes mpower'
# What examples/consumer --check-walk prints: it counts the nodes of a + b * c and walks a
# chain of 2,000,000 operands on a thread with a 256 KiB stack.
mfparse_walk_expected='walk: 5 nodes in a + b * c, 3999999 in a chain of 2000000 operands on a 256 KiB stack'
mfparse_canonical_expected='plus(a, mtimes(b, mpower(c, 2)))'
# The mangled names of functions and data in the namespaces mf, lang and nuvo.
mfparse_our_symbols='_ZNK?(2mf|4lang|4nuvo)'

# mfparse_pkg_run LOG COMMAND...: runs COMMAND with its output appended to LOG.
mfparse_pkg_run() {
    local log=$1
    shift
    echo "\$ $*" >>"$log"
    if ! "$@" >>"$log" 2>&1; then
        echo "error: failed: $*" >&2
        return 1
    fi
}

# mfparse_pkg_expect LOG EXPECTED_STATUS EXPECTED_OUTPUT COMMAND...: COMMAND exits with that
# status and prints exactly that on standard output.
mfparse_pkg_expect() {
    local log=$1 expected_status=$2 expected=$3
    shift 3
    local actual status=0
    echo "\$ $*" >>"$log"
    actual=$("$@" 2>>"$log") || status=$?
    if [[ $status -ne $expected_status || $actual != "$expected" ]]; then
        echo "error: $* exited with status $status (expected $expected_status) and printed:" >&2
        printf '%s\n' "$actual" >&2
        echo "expected:" >&2
        printf '%s\n' "$expected" >&2
        return 1
    fi
}

# mfparse_pkg_cmake_consumer LOG SOURCE DIR PREFIX [CMAKE_ARG...]: configures and builds the
# CMake project SOURCE in a fresh DIR against the installation PREFIX alone (no package
# registry), with the consumer warnings, and checks that the package was found there.
mfparse_pkg_cmake_consumer() {
    local log=$1 source=$2 dir=$3 prefix=$4
    shift 4
    rm -rf "$dir"
    mfparse_pkg_run "$log" cmake -S "$source" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
        -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF \
        -DCMAKE_CXX_FLAGS="${mfparse_consumer_warnings[*]}" "$@" || return 1
    mfparse_pkg_run "$log" cmake --build "$dir" -j"$(mfparse_jobs)" || return 1
    if ! grep -q "^MfExprParse_DIR:PATH=$prefix/" "$dir/CMakeCache.txt"; then
        echo "error: $source found MfExprParse somewhere else than in $prefix:" >&2
        grep "MfExprParse_DIR" "$dir/CMakeCache.txt" >&2 || true
        return 1
    fi
}

# mfparse_pkg_install LOG BUILD PREFIX: installs BUILD into a fresh PREFIX.
mfparse_pkg_install() {
    rm -rf "$3"
    mfparse_pkg_run "$1" cmake --install "$2" --prefix "$3"
}

# mfparse_pkg_fresh_configure LOG DIR CMAKE_ARG...: configures DIR anew (a fresh cache), keeping
# the objects of an earlier build; CMAKE_BUILD_TYPE from the environment is ignored.
mfparse_pkg_fresh_configure() {
    local log=$1 dir=$2
    shift 2
    rm -f "$dir/CMakeCache.txt"
    mfparse_pkg_run "$log" env -u CMAKE_BUILD_TYPE cmake -B "$dir" "$@"
}

# The entries: mfparse_pkg_entry_NAME PACKAGING_DIR LOG.

mfparse_pkg_entry_cxx17() {
    local dir=$1/cxx17
    mfparse_pkg_cmake_consumer "$2" examples/consumer "$dir" "$1/static" \
        -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_STANDARD=17 || return 1
    mfparse_pkg_expect "$2" 0 "$mfparse_consumer_expected" "$dir/consumer" "$mfparse_consumer_text" || return 1
    mfparse_pkg_expect "$2" 0 "$mfparse_walk_expected" "$dir/consumer" --check-walk
}

mfparse_pkg_entry_clang() {
    local dir=$1/clang
    mfparse_pkg_cmake_consumer "$2" examples/consumer "$dir" "$1/static" -DCMAKE_CXX_COMPILER=clang++-14 || return 1
    mfparse_pkg_expect "$2" 0 "$mfparse_consumer_expected" "$dir/consumer" "$mfparse_consumer_text"
}

mfparse_pkg_entry_plugin() {
    local dir=$1/plugin
    mfparse_pkg_cmake_consumer "$2" examples/plugin "$dir" "$1/static" -DCMAKE_CXX_COMPILER=g++ || return 1
    local plugin=$dir/mfparse-plugin.so
    mfparse_pkg_expect "$2" 0 "$mfparse_canonical_expected" "$dir/plugin-host" "$plugin" "$mfparse_consumer_text" ||
        return 1
    # An exception raised and caught inside the plugin.
    mfparse_pkg_expect "$2" 1 "error: syntax error in expression: 12abc" "$dir/plugin-host" "$plugin" 12abc || return 1
    # Functions and data of ours (weak template instantiations and type information, which
    # every user of a header makes, do not count).
    local leaked
    leaked=$(nm -D --defined-only "$plugin" | grep -E " [TDBR] $mfparse_our_symbols" || true)
    if [[ -n $leaked ]]; then
        echo "error: the plugin exports symbols of the static libraries:" >&2
        head -n 20 <<<"$leaked" >&2
        return 1
    fi
}

mfparse_pkg_entry_pkgconfig() {
    local dir=$1/pkgconfig prefix=$1/static
    rm -rf "$dir"
    mkdir -p "$dir"
    local found
    found=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --variable=pcfiledir mfexprparse 2>>"$2") || true
    if [[ $found != "$prefix/lib/pkgconfig" ]]; then
        echo "error: pkg-config found mfexprparse.pc in '$found', not in $prefix/lib/pkgconfig" >&2
        return 1
    fi
    mfparse_pkg_run "$2" env PKG_CONFIG_PATH="$prefix/lib/pkgconfig" \
        make -f examples/pkgconfig/Makefile OUT="$dir/consumer" CXX=g++ \
        CXXFLAGS="-O2 ${mfparse_consumer_warnings[*]}" || return 1
    mfparse_pkg_expect "$2" 0 "$mfparse_consumer_expected" "$dir/consumer" "$mfparse_consumer_text"
}

mfparse_pkg_entry_cxx20() {
    local log=$2 build=$1/shared-build prefix=$1/shared dir=$1/cxx20
    mfparse_pkg_fresh_configure "$log" "$build" -S . -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON || return 1
    mfparse_pkg_run "$log" cmake --build "$build" -j"$(mfparse_jobs)" || return 1
    mfparse_pkg_install "$log" "$build" "$prefix" || return 1

    local version soversion library leaked
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    if [[ $version == 0.* ]]; then soversion=${version%.*}; else soversion=${version%%.*}; fi
    for library in mfkernel mfexprparse; do
        if ! readelf -d "$prefix/lib/lib$library.so" | grep -qF "Library soname: [lib$library.so.$soversion]"; then
            echo "error: lib$library.so has not the soname lib$library.so.$soversion:" >&2
            readelf -d "$prefix/lib/lib$library.so" | grep -i soname >&2 || true
            return 1
        fi
        # Exported: our marked declarations, and the weak template instantiations and type
        # information that their users make too; never Spirit's code.
        leaked=$({
            nm -D --defined-only "$prefix/lib/lib$library.so" | grep ' [TDBR] ' | grep -vE " [TDBR] $mfparse_our_symbols"
            nm -DC --defined-only "$prefix/lib/lib$library.so" | grep 'boost::spirit'
        } || true)
        if [[ -n $leaked ]]; then
            echo "error: lib$library.so exports more than its public declarations:" >&2
            head -n 20 <<<"$leaked" >&2
            return 1
        fi
    done

    mfparse_pkg_cmake_consumer "$log" examples/consumer "$dir" "$prefix" \
        -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_STANDARD=20 || return 1
    if ! readelf -d "$dir/consumer" | grep -qF "Shared library: [libmfexprparse.so.$soversion]"; then
        echo "error: examples/consumer is not linked with the shared libmfexprparse.so.$soversion" >&2
        return 1
    fi
    mfparse_pkg_expect "$log" 0 "$mfparse_consumer_expected" "$dir/consumer" "$mfparse_consumer_text" || return 1
    mfparse_pkg_expect "$log" 0 "$mfparse_walk_expected" "$dir/consumer" --check-walk || return 1
    # A syntax error raised in the shared library and caught by the program (status 1, not
    # an uncaught exception).
    mfparse_pkg_expect "$log" 1 "" "$dir/consumer" 12abc || return 1

    # The installed tool, where it was installed and in a moved copy, without help; it names
    # the exceptions raised in the shared libraries by their types (a template's included).
    local errors
    errors=$'error: lang::core::SyntaxError: syntax error in expression: 12abc
error: nuvo::Positive<double>::NonPositiveValueFound: non-positive value found where a positive value was expected.'
    rm -rf "$prefix-moved"
    cp -a "$prefix" "$prefix-moved" || return 1
    local tool
    for tool in "$prefix/bin/mfparse" "$prefix-moved/bin/mfparse"; do
        mfparse_pkg_expect "$log" 0 "mfparse $version" env -u LD_LIBRARY_PATH "$tool" --version || return 1
        mfparse_pkg_expect "$log" 0 "$mfparse_canonical_expected" env -u LD_LIBRARY_PATH "$tool" \
            "$mfparse_consumer_text" || return 1
        mfparse_pkg_expect "$log" 1 "$errors" env -u LD_LIBRARY_PATH "$tool" --batch \
            < <(printf '12abc\nsample(0, 1)\n') || return 1
    done
    rm -rf "$prefix-moved"
}

mfparse_pkg_entry_subproject() {
    local log=$2 dir=$1/subproject prefix=$1/subproject-install
    mfparse_pkg_fresh_configure "$log" "$dir" -S examples/subproject -DMFEXPRPARSE_SOURCE_DIR="$PWD" \
        -DSUBPROJECT_WARNINGS="$(IFS=';' && echo "${mfparse_consumer_warnings[*]}")" \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON || return 1
    if ! grep -qx 'CMAKE_BUILD_TYPE:STRING=' "$dir/CMakeCache.txt"; then
        echo "error: adding MfExprParse changed the build type of the project that adds it:" >&2
        grep '^CMAKE_BUILD_TYPE' "$dir/CMakeCache.txt" >&2 || true
        return 1
    fi
    local tests
    tests=$(ctest --test-dir "$dir" -N | sed -n 's/^ *Test *#[0-9]*: //p')
    if [[ $tests != canonical-app ]]; then
        echo "error: the project's ctest lists other tests than its own canonical-app:" >&2
        printf '%s\n' "$tests" | head -n 20 >&2
        return 1
    fi
    mfparse_pkg_run "$log" cmake --build "$dir" -j"$(mfparse_jobs)" || return 1
    mfparse_pkg_run "$log" ctest --test-dir "$dir" --output-on-failure --no-tests=error || return 1
    mfparse_pkg_install "$log" "$dir" "$prefix" || return 1
    local file
    for file in lib/cmake/MfExprParse/MfExprParseConfig.cmake lib/cmake/MfExprParse/MfExprParseTargets.cmake \
        lib/cmake/MfExprParseSubproject/MfExprParseSubprojectTargets.cmake lib/libcanonical.a lib/libmfexprparse.a; do
        if [[ ! -e $prefix/$file ]]; then
            echo "error: the project's installation lacks $file" >&2
            return 1
        fi
    done
}

mfparse_check_consumers() {
    local build=${1:-build}
    local packaging
    packaging="$(pwd)/$build/packaging"
    mkdir -p "$packaging"

    echo "packaging: installing $build into $packaging/static" >&2
    : >"$packaging/install.log"
    if ! mfparse_pkg_install "$packaging/install.log" "$build" "$packaging/static"; then
        tail -n 40 "$packaging/install.log" >&2
        return 1
    fi

    local entries=(cxx17 clang plugin pkgconfig cxx20 subproject)
    local entry start log results=() failed=0
    for entry in "${entries[@]}"; do
        log=$packaging/$entry.log
        : >"$log"
        echo "packaging: $entry ..." >&2
        start=$SECONDS
        if "mfparse_pkg_entry_$entry" "$packaging" "$log"; then
            results+=("$(printf '%-11s ok      %4d s' "$entry" $((SECONDS - start)))")
        else
            echo "error: packaging entry $entry failed; the end of $log:" >&2
            tail -n 40 "$log" >&2
            results+=("$(printf '%-11s FAILED  %4d s  (log: %s)' "$entry" $((SECONDS - start)) "$log")")
            failed=1
        fi
    done
    echo "packaging: consumer matrix" >&2
    printf '  %s\n' "${results[@]}" >&2
    return $failed
}
