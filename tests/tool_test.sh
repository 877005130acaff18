#!/usr/bin/env bash
# Checks the command-line tool end to end: its output lines, its error lines and its exit
# statuses. Usage: tests/tool_test.sh PATH/TO/mfparse VERSION (the project's version, which
# --version must print)
set -euo pipefail

if [[ $# -ne 2 || ! -x $1 ]]; then
    echo "usage: $0 PATH/TO/mfparse VERSION" >&2
    exit 2
fi
mfparse=$1
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
checks=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run NAME STDIN ARGS...: runs mfparse with the given standard input and arguments; leaves
# the output in $work/NAME.out and $work/NAME.err and the exit status in $status.
run() {
    local name=$1 input=$2
    shift 2
    status=0
    printf '%s' "$input" >"$work/$name.in"
    "$mfparse" "$@" <"$work/$name.in" >"$work/$name.out" 2>"$work/$name.err" || status=$?
}

# expect_status NAME WANTED
expect_status() {
    checks=$((checks + 1))
    if [[ $status -ne $2 ]]; then
        fail "$1: exit status $status, expected $2 (stderr: $(head -c 500 "$work/$1.err"))"
    fi
}

# expect_file NAME out|err EXPECTED-CONTENT
expect_file() {
    checks=$((checks + 1))
    local actual
    actual=$(cat "$work/$1.$2"; echo x)
    actual=${actual%x}
    if [[ $actual != "$3" ]]; then
        fail "$1: std$2 is $(printf '%q' "$actual"), expected $(printf '%q' "$3")"
    fi
}

# expect_line NAME out|err LINE-NUMBER PREFIX: that line exists and starts with PREFIX.
expect_line() {
    checks=$((checks + 1))
    local line
    line=$(sed -n "$3p" "$work/$1.$2")
    if [[ $line != "$4"* ]]; then
        fail "$1: line $3 of std$2 is $(printf '%q' "$line"), expected it to start with $(printf '%q' "$4")"
    fi
}

# expect_line_is NAME out|err LINE-NUMBER LINE: that line is exactly LINE.
expect_line_is() {
    checks=$((checks + 1))
    local line
    line=$(sed -n "$3p" "$work/$1.$2")
    if [[ $line != "$4" ]]; then
        fail "$1: line $3 of std$2 is $(printf '%q' "$line"), expected $(printf '%q' "$4")"
    fi
}

# expect_lines NAME out|err COUNT: the stream holds exactly COUNT newline-terminated lines.
expect_lines() {
    checks=$((checks + 1))
    local count last=""
    count=$(wc -l <"$work/$1.$2")
    if [[ -s $work/$1.$2 ]]; then last=$(tail -c 1 "$work/$1.$2" | od -An -c | tr -d ' '); fi
    if [[ $count -ne $3 || ( -s $work/$1.$2 && $last != '\n' ) ]]; then
        fail "$1: std$2 has $count line(s) (last byte '$last'), expected $3 complete lines"
    fi
}

# expect_line_has NAME out|err LINE-NUMBER TEXT: that line contains TEXT.
expect_line_has() {
    checks=$((checks + 1))
    local line
    line=$(sed -n "$3p" "$work/$1.$2")
    if [[ $line != *"$4"* ]]; then
        fail "$1: line $3 of std$2 is $(printf '%q' "$line"), expected it to contain $(printf '%q' "$4")"
    fi
}

# expect_line_shorter NAME out|err LINE-NUMBER BYTES: that line has fewer than BYTES bytes.
expect_line_shorter() {
    checks=$((checks + 1))
    local length
    length=$(sed -n "$3p" "$work/$1.$2" | wc -c)
    if [[ $length -ge $4 ]]; then
        fail "$1: line $3 of std$2 has $length bytes, expected fewer than $4"
    fi
}

# expect_no_cr NAME out|err: the stream holds no carriage return.
expect_no_cr() {
    checks=$((checks + 1))
    if [[ $(tr -cd '\r' <"$work/$1.$2" | wc -c) -ne 0 ]]; then
        fail "$1: std$2 holds a raw carriage return"
    fi
}

syntax_error='error: lang::core::SyntaxError: '

# Scalar constants print in canonical form, one line each, in argument order.
run scalars '' 5 ' 007i ' 2147483648 -2.5e3 true
expect_status scalars 0
expect_file scalars out $'5\n7i\n-2147483648\n-2500.0\ntrue\n'
expect_file scalars err ''

# "--" ends the options.
run dashdash '' -- 5
expect_status dashdash 0
expect_file dashdash out $'5\n'

# A text that does not parse: the error line on stderr, nothing on stdout. The line starts
# with the source ("<text N>" for the N-th argument), the line and the column; a syntax
# error's message quotes the text, and the line of input follows with a caret at the place.
run bad '' 12abc
expect_status bad 1
expect_file bad out ''
expect_lines bad err 3  # the error line, then the input line and the caret
expect_line bad err 1 "<text 1>:1:3: $syntax_error"
expect_line_has bad err 1 '12abc'
expect_line_is bad err 3 '  ^ expected an operator'

# A failure does not stop the other texts, and the status still reports it.
run mixed '' 5 12abc true
expect_status mixed 1
expect_file mixed out $'5\ntrue\n'
expect_lines mixed err 3
expect_line mixed err 1 "<text 2>:1:3: $syntax_error"

# A place on a later line, and an error raised while a node was built: its construct is
# underlined.
run place_lines '' 5 $'a +
	(b'
expect_line place_lines err 1 "<text 2>:2:4: $syntax_error"
expect_line_is place_lines err 2 $'\t(b'
expect_line_is place_lines err 3 $'\t  ^ expected ")" or an operator'
run construct '' 'x + colon<1, 2, 3, 4>'
expect_status construct 1
expect_lines construct err 3
expect_line_is construct err 1 '<text 1>:1:5: error: lang::core::InvalidArgumentCount: colon takes 2 or 3 operands, 4 given'
expect_line_is construct err 3 '    ^~~~~~~~~~~~~~~~~'

# A long line is shown only around the place: at most about 100 columns of it, counted in
# code points, its cut ends marked, the caret under the place.
wide="$(printf 'a + %.0s' {1..2000})$(printf '"\xc3\xa9" + %.0s' {1..10})* 2"
run wide '' "$wide"
expect_status wide 1
expect_line wide err 1 "<text 1>:1:8061: $syntax_error"
expect_line_shorter wide err 2 200
expect_line wide err 2 '...'
checks=$((checks + 1))
if ! python3 -c '
import sys
shown, caret = open(sys.argv[1], encoding="utf-8").read().split("\n")[1:3]
sys.exit(0 if len(shown) <= 110 and shown[caret.index("^")] == "*" else 1)' "$work/wide.err"; then
    fail "wide: the caret does not stand under the place: $(sed -n 2,3p "$work/wide.err")"
fi

# Colour on request; NO_COLOR turns the automatic choice off (standard error here is no
# terminal, so "auto" is off anyway).
run color '' --color=always 12abc
expect_line_has color err 1 $'\033[1;31merror:\033[0m'
NO_COLOR=1 run color_no '' --color=auto 12abc
expect_line color_no err 1 "<text 1>:1:3: $syntax_error"
run color_never '' --color=never 12abc
expect_line color_never err 1 "<text 1>:1:3: $syntax_error"
run color_bad '' --color=sometimes 12abc
expect_status color_bad 2

# The caret stands under the byte where the parse got no further, with what was expected.
run caret '' 'der<1>(a.b + 2'
expect_status caret 1
expect_lines caret err 3
expect_line_is caret err 2 'der<1>(a.b + 2'
expect_line_is caret err 3 '              ^ expected ")" or an operator'

# Line breaks in a message are escaped, so the error line is always one line.
run multiline '' $'12\nabc\r\nx'
expect_status multiline 1
expect_lines multiline err 3  # the error line, then the input line and the caret
expect_line multiline err 1 '<text 1>:2:1: error: '
expect_no_cr multiline err

# Batch mode: one stdout line per input line, in order, errors included.
run batch $'5\n12abc\ntrue\n' --batch
expect_status batch 1
expect_lines batch out 3
expect_line_is batch out 1 '5'
expect_line batch out 2 "$syntax_error"
expect_line_is batch out 3 'true'
expect_file batch err ''

# Batch mode agrees with argument mode, and reads a last line without a line feed.
run batch_ok $'5\n 007i \n2147483648\n-2.5e3\ntrue' --batch
expect_status batch_ok 0
expect_file batch_ok out $'5\n7i\n-2147483648\n-2500.0\ntrue\n'

# A carriage return inside a line is part of the text; in the error line it is escaped.
run batch_cr $'12\rabc\n5\n' --batch
expect_status batch_cr 1
expect_lines batch_cr out 2
expect_line batch_cr out 1 'error: '
expect_line_is batch_cr out 2 '5'
expect_no_cr batch_cr out

# A long line is read whole, as one text; the syntax error quotes only its start.
long="12abc$(head -c 100000 /dev/zero | tr '\0' 'x')"
run batch_long "$long"$'\n5\n' --batch
expect_status batch_long 1
expect_lines batch_long out 2
expect_line batch_long out 1 "$syntax_error"
expect_line_has batch_long out 1 '12abcxxx'
expect_line_shorter batch_long out 1 1000
expect_line_is batch_long out 2 '5'

# A NUL byte of the input is written as \0 in the error line, and what follows it is kept.
printf '1\0 2' >"$work/nul.txt"
run nul '' --file "$work/nul.txt"
expect_status nul 1
expect_line_has nul err 1 'syntax error in expression: 1\0 2'
run nul_json '' --json --file "$work/nul.txt"
expect_line_has nul_json out 1 '"message":"syntax error in expression: 1\u0000 2"'

# A main thread with a 128 KiB stack, the default thread stack of some C libraries, parses
# shallow texts; a deep one stops with the stack named, and nothing crashes. (A sanitizer
# build sets MFPARSE_SMALL_STACK_KIB to ten times as much.)
small_stack=${MFPARSE_SMALL_STACK_KIB:-128}
deep=$(printf '(%.0s' {1..999})x$(printf ')%.0s' {1..999})
status=0
(ulimit -s "$small_stack" && exec "$mfparse" 1 'sin(sin(-x))') >"$work/small.out" 2>"$work/small.err" || status=$?
expect_status small 0
expect_file small out $'1\nsin(sin(uminus(x)))\n'
status=0
(ulimit -s "$small_stack" && exec "$mfparse" "$deep") >"$work/small_deep.out" 2>"$work/small_deep.err" || status=$?
expect_status small_deep 1
expect_line_has small_deep err 1 ': error: lang::core::NestingTooDeep: syntax error in expression: nesting deeper than the stack can hold: level '

# Empty input: nothing to do, nothing failed.
run batch_empty '' --batch
expect_status batch_empty 0
expect_file batch_empty out ''

# Batch mode in threads: the same output as on one thread, in input order, errors in place,
# over many blocks of lines (and a last line without a line feed).
many=$(for i in $(seq 1 5000); do
    case $((i % 7)) in
        0) echo "12abc$i" ;;
        3) echo "[$i, -$i.5; 1e3, ${i}i]" ;;
        *) echo "a$i + $i * b" ;;
    esac
done)
run jobs_one "$many" --batch
# One thread reads the input in pieces of 64 KiB: the lines that cross a piece's end are whole.
expect_lines jobs_one out 5000
expect_line_is jobs_one out 5000 'plus(a5000, mtimes(5000, b))'
[[ $(grep -c '^error: ' "$work/jobs_one.out") == 714 && $(grep -c '^plus(a[0-9]*, mtimes([0-9]*, b))$' "$work/jobs_one.out") == 3572 ]] ||
    fail "jobs_one: not every line came out whole"
run jobs_four "$many" --batch --jobs 4
expect_status jobs_four 1
expect_lines jobs_four out 5000
expect_file jobs_four out "$(cat "$work/jobs_one.out")"$'\n'
expect_line_is jobs_four out 1 'plus(a1, mtimes(1, b))'
expect_line_is jobs_four out 3 '[3, -4; 1000, 3]'  # the first element's type: int32
expect_line jobs_four out 7 "$syntax_error"
expect_line jobs_four out 4998 "$syntax_error"
expect_line_is jobs_four out 5000 'plus(a5000, mtimes(5000, b))'
expect_file jobs_four err ''

# All parsed: exit status 0; a form of several lines per text keeps its lines together.
run tree_one $'a + 1\n[1, 2]\nx\n' --batch --tree
run jobs_ok $'a + 1\n[1, 2]\nx\n' --batch --jobs 2 --tree
expect_status jobs_ok 0
expect_file jobs_ok out "$(cat "$work/tree_one.out")"$'\n'
expect_line_is jobs_ok out 1 'Op plus'
run jobs_empty '' --batch --jobs 8
expect_status jobs_empty 0
expect_file jobs_empty out ''

# --jobs takes a number of threads, with --batch only.
for args in "--jobs 2" "--batch --jobs 0" "--batch --jobs 1025" "--batch --jobs x" "--batch --jobs"; do
    # shellcheck disable=SC2086  # the arguments are split on purpose
    run jobs_usage '5' $args
    expect_status jobs_usage 2
    expect_file jobs_usage out ''
done

# Usage errors: one line naming the fault, and where to find the usage.
run unknown '' --no-such-option 5
expect_status unknown 2
expect_file unknown out ''
expect_file unknown err $'mfparse: unknown option: --no-such-option\ntry \'mfparse --help\'\n'
run no_text ''
expect_status no_text 2
expect_file no_text out ''
run batch_with_text '' --batch 5
expect_status batch_with_text 2
expect_file batch_with_text out ''

# Help.
run help '' --help
expect_status help 0
expect_line help out 1 'Usage: mfparse'
run help_short '' -h
expect_status help_short 0
expect_line help_short out 1 'Usage: mfparse'
run version '' --version 5
expect_status version 0
expect_file version out "mfparse $version
"
expect_file version err ''

# --pretty: infix text with the fewest parentheses; an operator that would be evaluated when
# read back is written as a call.
run pretty '' --pretty 'plus(a, mtimes(b, mpower(c, 2)))' 'minus(a, minus(b, c))' 'uminus(5)' \
    'mpower(a, uminus(b))' '(a ? b : c) ? d : e' 'transpose(-5)'
expect_status pretty 0
expect_file pretty out $'a + b * c ^ 2\na - (b - c)\numinus(5)\na ^ (-b)\n(a ? b : c) ? d : e\n(-5)\'\n'
expect_file pretty err ''

run pretty_asserts '' --asserts --pretty '{gt(plus(x, 1), 0) error "lim:low" "x" #x}'
expect_status pretty_asserts 0
expect_file pretty_asserts out $'{x + 1 > 0 error "lim:low" "x" #x}\n'

# The pretty text reads back to the tree it was printed from.
run pretty_source '' 'a - (b - c) * -d ^ 2' '(x > 0 ? a : b)[1]{2}'"'"
run pretty_again '' --pretty 'a - (b - c) * -d ^ 2' '(x > 0 ? a : b)[1]{2}'"'"
run pretty_back '' "$(sed -n 1p "$work/pretty_again.out")" "$(sed -n 2p "$work/pretty_again.out")"
expect_status pretty_back 0
checks=$((checks + 1))
if ! cmp -s "$work/pretty_source.out" "$work/pretty_back.out"; then
    fail "pretty text does not read back: $(cat "$work/pretty_again.out")"
fi

# --tree: one node per line, kind and values, children two spaces deeper.
run tree '' --tree 'a + 2.5 * sin(x)' 'der<1>(a.b)[i]'
expect_status tree 0
expect_file tree out $'Op plus\n  ValuePath a\n  Op mtimes\n    Constant 2.5 (double)\n    Op sin\n      ValuePath x\nScalarIndex\n  Der <1>\n    ValuePath a.b\n  ValuePath i\n'

run tree_asserts '' --asserts --tree '{x > 0 error "lim:low" "x must be positive" #x}'
expect_status tree_asserts 0
expect_file tree_asserts out $'AssertList\n  Assert error "lim:low" "x must be positive" #x\n    Op gt\n      ValuePath x\n      Constant 0 (int32)\n'

# Batch mode: each tree starts at an unindented line; an error is one line.
run tree_batch $'-x\n12abc\n5i\n' --tree --batch
expect_status tree_batch 1
expect_lines tree_batch out 4
expect_line_is tree_batch out 1 'Op uminus'
expect_line_is tree_batch out 2 '  ValuePath x'
expect_line tree_batch out 3 "$syntax_error"
expect_line_is tree_batch out 4 'Constant 5i (uint64)'

# A deep tree: lines below 40 levels keep the indentation of level 40 and show their depth.
# The chain folds from the left, so its two deepest operands come right after the 99 sums.
chain="x$(printf ' + x%.0s' $(seq 1 99))"
run tree_deep '' --tree "$chain"
expect_status tree_deep 0
expect_lines tree_deep out 199
expect_line_is tree_deep out 41 "$(printf '%80s' '')Op plus"
expect_line_is tree_deep out 42 "$(printf '%80s' '')[41] Op plus"
expect_line_is tree_deep out 100 "$(printf '%80s' '')[99] ValuePath x"
expect_line_is tree_deep out 199 '  ValuePath x'

# --ranges: each expression node with the bytes [begin, end) it was read from, parentheses of a
# parenthesised expression included; a file over several lines counts bytes from its start.
run tree_ranges '' --tree --ranges '(a + 1) * -5'
expect_status tree_ranges 0
expect_file tree_ranges out $'Op mtimes [0, 12)\n  Op plus [0, 7)\n    ValuePath a [1, 2)\n    Constant 1 (int32) [5, 6)\n  Constant -5 (int32) [10, 12)\n'
printf '{x > 0 error "a:b" "t"\n y error "c:d" "u"}\n' >"$work/two_asserts.txt"
run json_ranges '' --asserts --json --ranges --file "$work/two_asserts.txt"
expect_status json_ranges 0
expect_file json_ranges out '{"version":1,"tree":{"kind":"AssertList","asserts":[{"kind":"Assert","type":"error","id":"a:b","text":"t","ids":[],"condition":{"kind":"Op","range":[1,6],"op":"gt","operands":[{"kind":"ValuePath","range":[1,2],"path":"x"},{"kind":"Constant","range":[5,6],"type":"int32","value":0}]}},{"kind":"Assert","type":"error","id":"c:d","text":"u","ids":[],"condition":{"kind":"ValuePath","range":[24,25],"path":"y"}}]}}
'
run json_ranges_batch $'a+b\n12abc\n' --json --ranges --batch
expect_status json_ranges_batch 1
expect_line_is json_ranges_batch out 1 '{"version":1,"tree":{"kind":"Op","range":[0,3],"op":"plus","operands":[{"kind":"ValuePath","range":[0,1],"path":"a"},{"kind":"ValuePath","range":[2,3],"path":"b"}]}}'
expect_line json_ranges_batch out 2 '{"version":1,"error":{"type":"lang::core::SyntaxError"'

# --json: one document per text, on one line. An integer that a double cannot hold exactly
# is a string.
run json '' --json 'a + 2.5' 'nan' '18446744073709551615i' '9007199254740993i' '9007199254740992i'
expect_status json 0
expect_file json out '{"version":1,"tree":{"kind":"Op","op":"plus","operands":[{"kind":"ValuePath","path":"a"},{"kind":"Constant","type":"double","value":2.5}]}}
{"version":1,"tree":{"kind":"Constant","type":"double","value":"nan"}}
{"version":1,"tree":{"kind":"Constant","type":"uint64","value":"18446744073709551615"}}
{"version":1,"tree":{"kind":"Constant","type":"uint64","value":"9007199254740993"}}
{"version":1,"tree":{"kind":"Constant","type":"uint64","value":9007199254740992}}
'

run json_asserts '' --asserts --json '{x > 0 error "lim:low" "say \"hi\"\n" #x}'
expect_status json_asserts 0
expect_file json_asserts out '{"version":1,"tree":{"kind":"AssertList","asserts":[{"kind":"Assert","type":"error","id":"lim:low","text":"say \"hi\"\n","ids":["x"],"condition":{"kind":"Op","op":"gt","operands":[{"kind":"ValuePath","path":"x"},{"kind":"Constant","type":"int32","value":0}]}}]}}
'

# In JSON mode an error is a JSON document too, on standard output in every mode, where the
# tree would go, with its place; an error raised while a node was built has its range.
run json_bad '' --json 12abc 5
expect_status json_bad 1
expect_file json_bad err ''
expect_file json_bad out '{"version":1,"error":{"type":"lang::core::SyntaxError","message":"syntax error in expression: 12abc","offset":2,"line":1,"column":3,"expected":["an operator"]}}
{"version":1,"tree":{"kind":"Constant","type":"int32","value":5}}
'
run json_batch $'1 +\n5\nsin(delay(a, b))\n' --json --batch
expect_status json_batch 1
expect_file json_batch out '{"version":1,"error":{"type":"lang::core::SyntaxError","message":"syntax error in expression: 1 +","offset":3,"line":1,"column":4,"expected":["an operand"]}}
{"version":1,"tree":{"kind":"Constant","type":"int32","value":5}}
{"version":1,"error":{"type":"lang::core::InvalidArgumentCount","message":"delay takes 3 or 4 operands, 2 given","offset":4,"line":1,"column":5,"expected":[],"range":[4,15]}}
'
# Bytes that are no UTF-8 in a message become U+FFFD, so the document stays valid.
run json_bytes '' --json $'\xff12abc'
expect_status json_bytes 1
expect_file json_bytes out $'{"version":1,"error":{"type":"lang::core::SyntaxError","message":"syntax error in expression: \xef\xbf\xbd12abc","offset":0,"line":1,"column":1,"expected":["an operand"]}}\n'

# --file: each file is one text, line feeds included; "-" is all of standard input.
printf 'a +\n  b *\n  c\n' >"$work/sum.txt"
printf '12abc\n' >"$work/bad.txt"
run file '' --pretty --file "$work/sum.txt"
expect_status file 0
expect_file file out $'a + b * c\n'
run file_stdin $'{x > 0\nerror "a:b" "t"}\n' --asserts --file -
expect_status file_stdin 0
expect_file file_stdin out $'{gt(x, 0) error "a:b" "t"}\n'
run files '' --file "$work/sum.txt" --file "$work/missing.txt" --file "$work/bad.txt" --file "$work/sum.txt"
expect_status files 1
expect_file files out $'plus(a, mtimes(b, c))\nplus(a, mtimes(b, c))\n'
expect_lines files err 4
expect_line_is files err 1 "mfparse: cannot read $work/missing.txt: No such file or directory"
expect_line files err 2 "$work/bad.txt:1:3: $syntax_error"
run file_equals $'1 +\n' --file=- 
expect_status file_equals 1
# the end of a text ending in a line feed is the end of its last line
expect_line file_equals err 1 "-:1:4: $syntax_error"
run file_equals_path '' --pretty --file="$work/sum.txt"
expect_status file_equals_path 0
expect_file file_equals_path out $'a + b * c\n'
run file_directory '' --file "$work" --file "$work/sum.txt"
expect_status file_directory 1
expect_file file_directory out $'plus(a, mtimes(b, c))\n'
expect_file file_directory err "mfparse: cannot read $work: Is a directory
"

# Usage errors of the new options.
for bad in "--file" "--file=" "--pretty --tree 5" "--json --pretty 5" "--file $work/sum.txt 5" "--batch --file $work/sum.txt" \
    "--file - --file -" "--ranges 5" "--pretty --ranges 5"; do
    # shellcheck disable=SC2086  # the options are meant to split
    run usage_new '' $bad
    expect_status usage_new 2
    expect_file usage_new out ''
    expect_lines usage_new err 2
done
run same_form_twice '' --pretty --pretty 'plus(a, b)'
expect_status same_form_twice 0
expect_file same_form_twice out $'a + b\n'

echo "tool checks: $((checks - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
