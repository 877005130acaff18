#!/usr/bin/env python3
"""Validates the JSON documents of mfparse --json against docs/mfparse.schema.json.

    validate_documents.py SCHEMA DUMPER [ARGS...]
    validate_documents.py --all-invalid SCHEMA DUMPER [ARGS...]

runs DUMPER, which writes one line per document, "WHERE<TAB>DOCUMENT" (WHERE names the test
case), and checks every document against SCHEMA (JSON Schema draft 2020-12). It also checks
that the documents hold every node kind that the schema knows, and both forms of document, so
that no part of the schema goes untested. With --all-invalid, it checks instead that SCHEMA
rejects every document (the schema's own test). Exit status 0 when all is well, 1 otherwise.
Needs Debian's python3-jsonschema (4.x).
"""
import json
import subprocess
import sys

try:
    import jsonschema
    import jsonschema.exceptions
except ImportError:
    sys.exit("error: the Python module jsonschema is missing (Debian package python3-jsonschema)")


def nodes(value):
    """Every node in a tree document's value: objects with a "kind" member."""
    stack = [value]
    while stack:
        item = stack.pop()
        if isinstance(item, dict):
            if "kind" in item:
                yield item
            stack.extend(item.values())
        elif isinstance(item, list):
            stack.extend(item)


def main():
    arguments = sys.argv[1:]
    all_invalid = arguments[:1] == ["--all-invalid"]
    if all_invalid:
        arguments = arguments[1:]
    if len(arguments) < 2:
        sys.exit(__doc__)
    with open(arguments[0], encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)

    dump = subprocess.run(arguments[1:], stdout=subprocess.PIPE, check=False)
    if dump.returncode != 0:
        print(f"error: {' '.join(arguments[1:])} exited with status {dump.returncode}", file=sys.stderr)
        return 1
    lines = dump.stdout.decode("utf-8").splitlines()
    if all_invalid:
        accepted = [line for line in lines if validator.is_valid(json.loads(line.partition("\t")[2]))]
        for line in accepted:
            print(f"error: the schema accepts {line}", file=sys.stderr)
        print(f"{len(lines) - len(accepted)} of {len(lines)} documents rejected")
        return 1 if accepted or not lines else 0

    failures = 0
    documents = 0
    kinds = set()
    forms = set()
    for line in lines:
        where, _, text = line.partition("\t")
        documents += 1
        try:
            document = json.loads(text)
        except ValueError as e:
            print(f"{where}: not JSON ({e}): {text}", file=sys.stderr)
            failures += 1
            continue
        error = jsonschema.exceptions.best_match(validator.iter_errors(document))
        if error is not None:
            path = "/".join(str(p) for p in error.absolute_path)
            print(f"{where}: at /{path}: {error.message}\n  {text}", file=sys.stderr)
            failures += 1
        forms.update(key for key in ("tree", "error") if key in document)
        kinds.update(node["kind"] for node in nodes(document.get("tree")))

    known = set(schema["$defs"]["expression"]["properties"]["kind"]["enum"]) | {"Function", "Assert", "AssertList"}
    for kind in sorted(known - kinds):
        print(f"error: no document holds a {kind} node", file=sys.stderr)
    for form in sorted({"tree", "error"} - forms):
        print(f"error: no document is of the {form} form", file=sys.stderr)
    if failures or known - kinds or len(forms) < 2:
        print(f"{failures} of {documents} documents do not match {arguments[0]}", file=sys.stderr)
        return 1
    print(f"{documents} documents match {arguments[0]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
