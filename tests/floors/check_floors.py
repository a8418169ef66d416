#!/usr/bin/env python3
"""The floors, checked: every file of a library or a program includes only
its own headers and those of the libraries it links, directly or through
them, as its CMakeLists.txt declares. A floor that includes one above it or
beside it without declaring it fails, naming the file and the include.

    check_floors.py ROOT

ROOT holds the CMake folders (core/, ui/, controls/, app/, tools/, clip/, web/).
Includes are read as the build finds them: "text/SplitWalk.h" under core/,
"ui/qt/MainU.h" under ROOT. Generated headers (not in the tree) and system
headers are not the floors' business.
"""
import fnmatch
import pathlib
import re
import sys

FOLDERS = ("core", "controls", "ui", "app", "tools", "clip", "web")
SOURCES = (".cpp", ".c", ".h")
TARGET = re.compile(r"\b(?:add_library|add_executable|qt_add_executable)\s*\(([^)]*)\)", re.S)
LINKS = re.compile(r"\btarget_link_libraries\s*\(\s*([\w-]+)([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def words(text):
    return re.sub(r"#[^\n]*", "", text).split()


def read_targets(root):
    """{target: [source patterns, relative to root]} and {target: {linked}}."""
    sources, links = {}, {}
    for folder in FOLDERS:
        for cmake in sorted((root / folder).rglob("CMakeLists.txt")):
            text = cmake.read_text(encoding="utf-8")
            here = cmake.parent.relative_to(root)
            for match in TARGET.finditer(text):
                name, *rest = words(match.group(1))
                patterns = sources.setdefault(name, [])
                local = False
                for item in rest:
                    if item.isupper() or item.endswith((".qrc", ".rc")):
                        continue  # STATIC, WIN32, IMPORTED, resources
                    item = item.replace("${PROJECT_SOURCE_DIR}/", "/")
                    item = re.sub(r"\$\{[^}]*\}", "*", item)
                    local = local or not item.startswith("/")
                    path = item[1:] if item.startswith("/") else str(here / item)
                    patterns.append(path)
                # The headers of a folder's library and the files of its
                # folder without a listing of their own (a system's folder)
                # are the library's.
                if local:
                    patterns.append(str(here / "*"))
            for match in LINKS.finditer(text):
                linked = {w for w in words(match.group(2)) if w not in ("PUBLIC", "PRIVATE", "INTERFACE")}
                links.setdefault(match.group(1), set()).update(linked)
    return sources, links


def owner(path, sources):
    """The target a file belongs to: a listed source first, else the first
    target whose folder holds it (the deepest folder wins)."""
    text = str(path)
    for name, patterns in sources.items():
        if any(fnmatch.fnmatchcase(text, p) for p in patterns if not p.endswith("/*")):
            return name
    stem = str(path.with_suffix(""))
    for name, patterns in sources.items():
        if any(fnmatch.fnmatchcase(stem + ".cpp", p) for p in patterns if not p.endswith("/*")):
            return name
    best, depth = None, -1
    for name, patterns in sources.items():
        for p in patterns:
            folder = p[:-2] if p.endswith("/*") else None
            if folder and (text.startswith(folder + "/")) and folder.count("/") > depth:
                best, depth = name, folder.count("/")
    return best


def closure(target, links):
    seen, stack = {target}, [target]
    while stack:
        for linked in links.get(stack.pop(), ()):
            if linked not in seen:
                seen.add(linked)
                stack.append(linked)
    return seen


# Targets that must never link a library, directly or through another: the
# browser's engine holds no database (the session is its one way in).
NEVER_LINKED = {"zelk-engine": ("zelkdatabase", "zelklookup")}


def check(root):
    sources, links = read_targets(root)
    faults = []
    for target, forbidden in NEVER_LINKED.items():
        if target not in sources:
            continue
        for library in sorted(set(forbidden) & closure(target, links)):
            faults.append(f"{target} links {library}, which it must never link")
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCES or "node_modules" in path.parts:
                continue
            relative = path.relative_to(root)
            target = owner(relative, sources)
            if target is None:
                continue
            allowed = closure(target, links)
            for include in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
                for base in (root / "core", root, path.parent):
                    found = base / include
                    if found.is_file():
                        break
                else:
                    continue  # generated, or not the tree's
                included = owner(found.relative_to(root), sources)
                if included is not None and included not in allowed:
                    faults.append(f"{relative}: includes \"{include}\" of {included}, "
                                  f"which {target} does not link")
    return faults


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    faults = check(root)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} fault(s) across the floors" if faults else "the floors hold")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
