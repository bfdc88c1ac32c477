#!/usr/bin/env python3
"""The listings for scripts of velkoran-cli, run on a copy of the demo
workspace: every JSON output is valid against its command's schema in
src/cli/schema, and its TSV form has the same fields in the same order, value
for value. Arguments: the binary, the demo folder, the schema folder."""

import json
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from jsonschema import Draft202012Validator

CLI, DEMO, SCHEMAS = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])

# Each command line with --format, and how many records it must give on the
# demo (links --all: the links every area has in common, none there).
CASES = [
    (["areas"], 30),
    (["areas", "--filter", "--show-transit", "--must-have", "52"], 28),
    (["links", "--all"], 0),
    (["links", "SU.GENERAL", "RU.UNIX", "--sort"], 3),
    (["links", "N5020.ANNOUNCE"], 5),
    (["link-areas", "2:5020/1042"], 15),
    (["show", "--all"], 30),
    # After the one edit made first (below).
    (["log"], 1),
]

# An edit made before the cases, so that the journal has a record.
EDIT = ["add-link", "2:5020/99", "--to", "RU.UNIX"]

# What a value that stands for a number, a switch or nothing looked like
# before the typed form; none may come back as a string.
UNTYPED = re.compile(r"^(-?[0-9]+|yes|no|true|false|on|off|NONE|undetermined)$")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(args, workspace):
    done = subprocess.run([CLI, "-C", workspace, *args], capture_output=True, check=False)
    check(done.returncode == 0, f"{args}: exit {done.returncode}: {done.stderr!r}")
    check(done.stderr == b"", f"{args}: stderr {done.stderr!r}")
    return done.stdout.decode("utf-8")


def tsv_text(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "yes" if value else "no"
    return str(value)


def commands_with_format():
    usage = subprocess.run([CLI, "--help"], capture_output=True, check=True, text=True).stdout
    names = re.findall(r"^  ([a-z-]+) ", usage.split("Commands:\n")[1], re.MULTILINE)
    check(len(names) > 5, f"no command list in --help: {usage!r}")
    helps = {n: subprocess.run([CLI, n, "--help"], capture_output=True, text=True).stdout
             for n in names}
    return {n for n, text in helps.items() if "--format" in text}


def main():
    schemas = {p.name.removesuffix(".schema.json"): json.loads(p.read_text("utf-8"))
               for p in SCHEMAS.glob("*.schema.json")}
    check(set(schemas) == commands_with_format(),
          f"schemas {sorted(schemas)} against commands with --format "
          f"{sorted(commands_with_format())}")
    for schema in schemas.values():
        Draft202012Validator.check_schema(schema)
    check({c[0][0] for c in CASES} == set(schemas), "a command with a schema has no case")

    with tempfile.TemporaryDirectory() as scratch:
        workspace = str(Path(scratch) / "demo")
        shutil.copytree(DEMO, workspace)
        run(EDIT, workspace)
        for args, count in CASES:
            schema = schemas[args[0]]
            document = json.loads(run([*args, "--format", "json"], workspace))
            errors = [e.message for e in Draft202012Validator(schema).iter_errors(document)]
            check(not errors, f"{args}: {errors}")
            check(document.get("format") == 1, f"{args}: format {document.get('format')!r}")
            records = document.get("records", [])
            check(len(records) == count, f"{args}: {len(records)} records, not {count}")
            fields = schema["properties"]["records"]["items"]["required"]
            for record in records:
                check(list(record) == fields, f"{args}: fields {list(record)}")
                for name, value in record.items():
                    check(not (isinstance(value, str) and UNTYPED.match(value)),
                          f"{args}: {name} {value!r} is a string")
            lines = run([*args, "--format", "tsv"], workspace).split("\n")
            check(lines[-1] == "", f"{args}: TSV does not end in a line end")
            check(lines[0].split("\t") == fields, f"{args}: TSV header {lines[0]!r}")
            rows = [[tsv_text(v) for v in r.values()] for r in records]
            check([line.split("\t") for line in lines[1:-1]] == rows, f"{args}: TSV rows differ")

    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(CASES)} command lines checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
