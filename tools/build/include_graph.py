#!/usr/bin/python3
"""The include graph of src/: for each folder its files' levels (a file including nothing of
its own folder is level 0, one including a level-n file of its folder is level n+1), the
includes that run upwards (a folder including one listed after it in the order of
dependence), the includes from one program's folder into another's, the cycles between the
units of one folder (a unit is a .h with its .cpp: two units that include each other, also
through others of their folder) and the longest include chain over the whole tree. Exits with
status 1 when a folder is missing from the order, an include runs upwards, a program includes
another program or units of a folder include each other (CTest runs it as a check).

Usage: tools/build/include_graph.py [REPO]
"""
import os
import re
import sys
from functools import lru_cache

# The order of dependence: a folder may include only itself and the folders before it.
ORDER = ["math", "series", "astro", "plot", "raster", "texts", "console", "shadow", "places", "simulation",
         "worksheet", "ephem", "hosts", "hosts/headless", "hosts/qt", "hosts/web"]
# The programs' folders: none includes another.
PROGRAMS = {"simulation", "worksheet", "ephem"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "hosts" and len(parts) > 2 else parts[0]


def unit_of(path):
    return os.path.splitext(path)[0]


def unit_cycles(edges):
    """The groups of units of one folder that reach each other through their includes."""
    links = {}
    for path, targets in edges.items():
        for target in targets:
            if folder_of(target) == folder_of(path) and unit_of(target) != unit_of(path):
                links.setdefault(unit_of(path), set()).add(unit_of(target))

    def reach(unit):
        seen, todo = set(), [unit]
        while todo:
            for nxt in links.get(todo.pop(), ()):
                if nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        return seen

    reached = {unit: reach(unit) for unit in links}
    groups = {tuple(sorted({u} | {v for v in reached[u] if u in reached.get(v, ())}))
              for u in reached if u in reached[u]}
    return sorted(groups)


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    src = os.path.join(repo, "src")
    edges = {}
    for root, _, files in os.walk(src):
        for name in files:
            if name.endswith((".h", ".cpp")):
                path = os.path.relpath(os.path.join(root, name), src)
                with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                    edges[path] = [i for i in INCLUDE.findall(f.read())
                                   if os.path.exists(os.path.join(src, i))]

    @lru_cache(maxsize=None)
    def chain(path):
        """Longest include chain from this file, as a tuple of files."""
        best = ()
        for target in edges.get(path, []):
            if target != path:
                candidate = chain(target)
                if len(candidate) > len(best):
                    best = candidate
        return (path,) + best

    @lru_cache(maxsize=None)
    def level(path):
        own = [t for t in edges.get(path, []) if folder_of(t) == folder_of(path) and t != path]
        return 1 + max((level(t) for t in own), default=-1)

    rank = {f: i for i, f in enumerate(ORDER)}
    unknown = sorted({folder_of(p) for p in edges} - set(ORDER))
    upward = [(p, t) for p, targets in edges.items() for t in targets
              if folder_of(p) in rank and folder_of(t) in rank
              and rank[folder_of(t)] > rank[folder_of(p)]]
    across = [(p, t) for p, targets in edges.items() for t in targets
              if folder_of(p) in PROGRAMS and folder_of(t) in PROGRAMS and folder_of(p) != folder_of(t)]
    print("folder        files  levels")
    for folder in sorted({folder_of(p) for p in edges}, key=lambda f: rank.get(f, 99)):
        files = [p for p in edges if folder_of(p) == folder]
        print("%-12s %6d %7d" % (folder, len(files), 1 + max(level(p) for p in files)))
    print("folders missing from the order: %d" % len(unknown))
    for folder in unknown:
        print("  " + folder)
    print("includes running upwards: %d" % len(upward))
    for p, t in upward:
        print("  %s -> %s" % (p, t))
    print("includes from one program into another: %d" % len(across))
    for p, t in across:
        print("  %s -> %s" % (p, t))
    cycles = unit_cycles(edges)
    print("units of one folder including each other: %d" % len(cycles))
    for group in cycles:
        print("  " + " <-> ".join(group))
    longest = max((chain(p) for p in edges), key=len)
    print("longest include chain: %d files" % len(longest))
    print("  " + " -> ".join(longest))
    return 1 if unknown or upward or across or cycles else 0


if __name__ == "__main__":
    sys.exit(main())
