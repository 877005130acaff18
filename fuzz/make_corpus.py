#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets: the input of every case of the given corpus files
(tests/corpus/*.txt, whose format tests/corpus/README.md describes), one file per distinct
input, named by its SHA-1 as libFuzzer names its own files. The inputs of [escaped] cases are
decoded as the tests decode them. Stops with FILE:LINE on a case without its "---" line or with
an escape the tests do not know; the other checks of the format are the tests' (tests/Corpus.cpp).

usage: make_corpus.py OUTPUT_DIR FILE...
"""
import hashlib
import os
import re
import sys

ESCAPE = re.compile(rb'\\(x[0-9a-fA-F]{2}|[ntr0\\]|.?)', re.S)
SIMPLE = {b'n': b'\n', b't': b'\t', b'r': b'\r', b'0': b'\0', b'\\': b'\\'}


def decode(line, where):
    """The bytes of an [escaped] input line: \\n \\t \\r \\0 \\xHH \\\\ stand for their bytes."""
    def one(m):
        e = m.group(1)
        if e[:1] == b'x' and len(e) == 3:
            return bytes([int(e[1:], 16)])
        if e in SIMPLE:
            return SIMPLE[e]
        sys.exit(f'{where}: unknown escape \\{e.decode("utf-8", "replace")}')
    return ESCAPE.sub(one, line)


def inputs(path):
    """The input of each case of one corpus file, as bytes."""
    with open(path, 'rb') as f:
        lines = f.read().split(b'\n')
    i = 0
    while i < len(lines):
        if not lines[i].startswith(b'==='):
            i += 1
            continue
        header = lines[i]
        start = i + 1
        flags = re.search(rb'\[([^\]]*)\]\s*$', header)
        escaped = bool(flags) and b'escaped' in flags.group(1).split()
        i = start
        while i < len(lines) and lines[i] != b'---':
            i += 1
        if i == len(lines):
            sys.exit(f'{path}:{start}: no "---" line after the input')
        body = lines[start:i]
        if escaped:
            body = [decode(line, f'{path}:{start + k + 1}') for k, line in enumerate(body)]
        yield b'\n'.join(body)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    seen = set()
    for path in sys.argv[2:]:
        for text in inputs(path):
            if not text or text in seen:
                continue
            seen.add(text)
            with open(os.path.join(out_dir, hashlib.sha1(text).hexdigest()), 'wb') as f:
                f.write(text)
    print(f'{len(seen)} seed inputs in {out_dir}', file=sys.stderr)


if __name__ == '__main__':
    main()
