#!/usr/bin/env python3
"""Times `mfparse --batch` end to end against mfparse-bench's parse of the same file.

usage: bench/batch_vs_parse.py [--core N] [--rounds N] BUILD_DIR FILE [-- BATCH_ARGS...]

Each round times one run of `BUILD_DIR/mfparse --batch BATCH_ARGS` with standard input read
from FILE and standard output written to a file (both opened before the clock starts; the
clock stops when the process has exited), then runs `BUILD_DIR/mfparse-bench --repeat 7 FILE`.
This script pins itself to one core first, so both programs run there without a wrapper
whose own start would be timed. Prints the best batch time, the best parse time and their
ratio: the batch's throughput as a share of the parse's.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time


def timed_batch(mfparse, args, source, sink):
    with open(source, 'rb') as stdin, open(sink, 'wb') as stdout:
        actions = [(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0), (os.POSIX_SPAWN_DUP2, stdout.fileno(), 1)]
        start = time.perf_counter()
        pid = os.posix_spawn(mfparse, [mfparse, '--batch'] + args, os.environ, file_actions=actions)
        _, status = os.waitpid(pid, 0)
        seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) not in (0, 1):  # 1: some line failed to parse
        sys.exit('mfparse --batch failed')
    return seconds * 1e3


def parse_ms(bench, source):
    out = subprocess.run([bench, '--repeat', '7', source], capture_output=True, text=True, check=True).stdout
    return float(out.split('best ')[1].split(' ms')[0])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--core', type=int, default=os.cpu_count() - 1)
    parser.add_argument('--rounds', type=int, default=9)
    parser.add_argument('build')
    parser.add_argument('file')
    parser.add_argument('batch_args', nargs='*')
    options = parser.parse_args()
    os.sched_setaffinity(0, {options.core})
    mfparse = os.path.join(options.build, 'mfparse')
    bench = os.path.join(options.build, 'mfparse-bench')
    batch, parse = [], []
    with tempfile.TemporaryDirectory() as scratch:
        sink = os.path.join(scratch, 'out')
        for _ in range(options.rounds):
            batch.append(timed_batch(mfparse, options.batch_args, options.file, sink))
            parse.append(parse_ms(bench, options.file))
    print('batch: best %.2f ms, median %.2f ms' % (min(batch), sorted(batch)[len(batch) // 2]))
    print('parse: best %.2f ms, median %.2f ms' % (min(parse), sorted(parse)[len(parse) // 2]))
    print('batch throughput / parse throughput: %.3f' % (min(parse) / min(batch)))


if __name__ == '__main__':
    main()
