#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets: every string literal of the given C++ files
(the tests' tables of inputs and expected texts), decoded as the compiler would, one file per
distinct text, named by its SHA-1 as libFuzzer names its own files.

usage: make_corpus.py OUTPUT_DIR FILE...
"""
import hashlib
import os
import re
import sys

# A raw literal R"delim(...)delim" or an ordinary one "...", optionally with a u8 prefix;
# character literals are matched so that a '"' inside one does not open a string.
TOKEN = re.compile(
    r'''(?P<raw>(?:u8)?R"(?P<delim>[^()\\\s]{0,16})\((?P<rawbody>.*?)\)(?P=delim)")'''
    r'''|(?P<str>(?:u8)?"(?P<body>(?:[^"\\\n]|\\.)*)")'''
    r"""|(?P<chr>'(?:[^'\\\n]|\\.)+')"""
    r'''|(?P<comment>//[^\n]*|/\*.*?\*/)'''
    r'''|(?P<include>^[ \t]*\#[ \t]*include[^\n]*)''',
    re.S | re.M)

SIMPLE = {'n': b'\n', 't': b'\t', 'r': b'\r', '0': b'\0', 'a': b'\a', 'b': b'\b', 'f': b'\f',
          'v': b'\v', '\\': b'\\', '"': b'"', "'": b"'", '?': b'?'}


def decode(body):
    """The bytes of an ordinary literal's body, escapes decoded (UTF-8 for \\u and \\U)."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != '\\':
            out += c.encode('utf-8')
            i += 1
            continue
        e = body[i + 1]
        if e in 'xX':
            m = re.match(r'[0-9a-fA-F]+', body[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif e in '01234567':
            m = re.match(r'[0-7]{1,3}', body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        elif e in 'uU':
            n = 4 if e == 'u' else 8
            out += chr(int(body[i + 2:i + 2 + n], 16)).encode('utf-8', 'surrogatepass')
            i += 2 + n
        else:
            out += SIMPLE.get(e, e.encode('utf-8'))
            i += 2
    return bytes(out)


def literals(source):
    for m in TOKEN.finditer(source):
        if m.group('raw'):
            yield m.group('rawbody').encode('utf-8')
        elif m.group('str'):
            yield decode(m.group('body'))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    seen = set()
    for path in sys.argv[2:]:
        with open(path, encoding='utf-8') as f:
            source = f.read()
        for text in literals(source):
            if not text or text in seen:
                continue
            seen.add(text)
            with open(os.path.join(out_dir, hashlib.sha1(text).hexdigest()), 'wb') as f:
                f.write(text)
    print(f'{len(seen)} seed inputs in {out_dir}', file=sys.stderr)


if __name__ == '__main__':
    main()
