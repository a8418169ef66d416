#!/usr/bin/env python3
"""No function of the product code is longer than 60 lines, its signature
included: a longer one is split into named steps. Names each that is, with
its file, line and length.

    check_function_length.py ROOT [FOLDER...]

The folders default to the product code's (core, ui, controls, app, tools, clip,
web/engine, packaging/windows). A function is a brace block whose head ends
with a parameter list (and const, noexcept, override or an initialiser
list); blocks of if, for, while, switch, catch, lambdas and types are no
functions of their own.
"""
import pathlib
import re
import sys

LIMIT = 60
FOLDERS = ("core", "ui", "controls", "app", "tools", "clip", "web/engine", "packaging/windows")
CONTROL = re.compile(r"\b(if|for|while|switch|catch|do|else|namespace|class|struct|enum|union)\b")
FUNCTION_HEAD = re.compile(r"\)\s*(const)?\s*(noexcept)?\s*(override)?\s*(->\s*[\w:<>]+)?\s*(:.*)?$")


def code(line):
    """The line without strings, characters and comments."""
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(\\.|[^'\\])*'", "''", line)
    return line.split("//")[0]


def signature_start(lines, brace_line):
    start = brace_line
    while start > 0:
        above = code(lines[start - 1]).strip()
        if not above or above.endswith((";", "}", "{")) or lines[start - 1].strip().startswith("#"):
            break
        start -= 1
    return start


def long_functions(path):
    lines = path.read_text(encoding="utf-8").splitlines()
    stack = []  # (is a function, the line of its brace)
    for number, raw in enumerate(lines):
        line = code(raw)
        for at, character in enumerate(line):
            if character == "{":
                head = line[:at].strip() or code(lines[number - 1]).strip() if number else line[:at]
                function = bool(FUNCTION_HEAD.search(head)) and not CONTROL.search(head)
                function = function and "](" not in head and not any(f for f, _ in stack)
                stack.append((function, number))
            elif character == "}" and stack:
                function, brace = stack.pop()
                if function:
                    start = signature_start(lines, brace)
                    if number - start + 1 > LIMIT:
                        yield start + 1, number - start + 1, lines[start].strip()


def main():
    root = pathlib.Path(sys.argv[1])
    folders = sys.argv[2:] or FOLDERS
    found = 0
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for line, length, head in long_functions(path):
                print(f"{path.relative_to(root)}:{line}: {length} lines: {head[:70]}")
                found += 1
    print(f"{found} function(s) over {LIMIT} lines" if found else f"no function over {LIMIT} lines")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
