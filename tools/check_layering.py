#!/usr/bin/env python3
"""Checks the includes of src/ against the library rule of CMakeLists.txt.

    check_layering.py SRC_DIR DEVICES_PATTERN WINDOWS_PATTERN

The patterns are the ones CMakeLists.txt splits the files with, so there is one
rule. It fails (exit 1, one line per fault) when
  - a rules file includes a devices or window header, or a Qt Gui or Widgets
    header by its module path (<QtGui/...>, <QtWidgets/...>);
  - a devices file includes a window header or a Qt Widgets header;
  - the folders of the rules and devices files include each other in a cycle.
Window files may reach each other across folders: the main window opens every
window, and some windows hand keys back to it.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def library_of(path, devices, windows):
    probe = "/" + path
    if devices.search(probe):
        return "devices"
    if windows.search(probe):
        return "windows"
    return "rules"


def source_files(src):
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                full = os.path.join(folder, name)
                yield os.path.relpath(full, src).replace(os.sep, "/")


def find_cycle(edges):
    """One cycle of the folder graph as a list of folders, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(edges.get(node, ())):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main(argv):
    if len(argv) != 4:
        print("usage: check_layering.py SRC_DIR DEVICES_PATTERN WINDOWS_PATTERN", file=sys.stderr)
        return 2
    src, devices, windows = argv[1], re.compile(argv[2]), re.compile(argv[3])
    files = {path: library_of(path, devices, windows) for path in source_files(src)}
    faults = []
    edges = {}
    for path, library in files.items():
        if library == "windows" or path.startswith("app/"):
            continue
        with open(os.path.join(src, path), encoding="utf-8") as f:
            text = f.read()
        folder = os.path.dirname(path)
        for kind, target in INCLUDE.findall(text):
            if kind == "<":
                module = target.split("/")[0]
                if module == "QtWidgets" or (module == "QtGui" and library == "rules"):
                    faults.append(f"{path}: a {library} file includes <{target}>")
                continue
            if target not in files:
                continue
            target_library = files[target]
            if target_library == "windows" or (library == "rules" and target_library == "devices"):
                faults.append(f"{path}: a {library} file includes the {target_library} header {target}")
            target_folder = os.path.dirname(target)
            if target_folder != folder:
                edges.setdefault(folder, set()).add(target_folder)
    cycle = find_cycle(edges)
    if cycle:
        faults.append("folders include each other: " + " -> ".join(cycle))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
