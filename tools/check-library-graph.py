#!/usr/bin/env python3
"""Checks how the game's libraries link one another, from the CMake files
under src/:

- every link of a library is set in the CMake file of its own folder (the one
  that defines it);
- the libraries form no cycle beyond the ones listed in KNOWN_CYCLES below
  (the listed ones may shrink; a new one, or a library joining one, fails);
- a library links only libraries of its own layer or below (LAYERS).

  tools/check-library-graph.py SOURCE_DIR
"""
import pathlib
import re
import sys

# Lowest first. A library may link libraries of its own layer and below.
LAYERS = [
    {"crease_geometry"},
    {"crease_paper"},
    {"crease_engine", "crease_ui", "crease_skeleton"},
    {"crease_platform_sdl", "crease_platform_headless", "crease_platform_web", "crease_save",
     "crease_services", "crease_localisation"},
    {"crease_sheet", "crease_fold"},
    {"crease_rules", "crease_content"},
    {"crease_screens", "crease_menus"},
    {"crease_layouts", "crease_app_core"},
]

# Cycles that are still to be taken apart: the sheet and the fold share one
# class; the rules call the screens (the controller shows them); the sheet
# asks the rules for the answer and the taps; the level pack builds levels
# from the rules' types; the screens open the menus. Remove a name once its
# library has left the cycle.
KNOWN_CYCLES = [
    {"crease_sheet", "crease_fold", "crease_rules", "crease_screens", "crease_menus",
     "crease_content"},
]

CALL = re.compile(r"\b(crease_library|target_link_libraries)\s*\(([^)]*)\)", re.S)
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "SOURCES", "DEPS", "PRIVATE_DEPS"}


def parse(source_dir):
    defined = {}  # library -> CMake file
    links = []  # (library, dependency, CMake file)
    for cmake in sorted(pathlib.Path(source_dir, "src").rglob("CMakeLists.txt")):
        text = re.sub(r"#[^\n]*", "", cmake.read_text())
        for m in re.finditer(r"\badd_library\s*\(\s*(crease_\w+)", text):
            defined[m.group(1)] = cmake
        for kind, args in CALL.findall(text):
            words = args.split()
            if not words:
                continue
            name = words[0]
            if kind == "crease_library":
                defined[name] = cmake
                deps = words[words.index("DEPS") + 1:] if "DEPS" in words else []
                deps = [d for d in deps if d not in KEYWORDS]
                cut = next((i for i, d in enumerate(deps) if d in KEYWORDS), len(deps))
                deps = deps[:cut]
            else:
                deps = [d for d in words[1:] if d not in KEYWORDS]
            for d in deps:
                if d.startswith("crease_"):
                    links.append((name, d, cmake))
    return defined, links


def cycles(nodes, edges):
    """Strongly connected components with more than one member (Tarjan)."""
    index, low, stack, on, out, counter = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = set()
            while True:
                w = stack.pop()
                on.discard(w)
                comp.add(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(comp)

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return out


def layer_of(name):
    for i, layer in enumerate(LAYERS):
        if name in layer:
            return i
    return None


def main():
    source_dir = sys.argv[1] if len(sys.argv) > 1 else "."
    defined, links = parse(source_dir)
    problems = []
    edges = {}
    for lib, dep, cmake in links:
        if lib not in defined:
            continue  # an executable or a target of a library outside src/
        if defined[lib] != cmake:
            problems.append(f"{cmake}: links {lib} (defined in {defined[lib]}) to {dep}")
        edges.setdefault(lib, set()).add(dep)
    known = [set(c) for c in KNOWN_CYCLES]
    for comp in cycles(set(defined), edges):
        if not any(comp <= k for k in known):
            problems.append("a new link cycle: " + " -> ".join(sorted(comp)))
    in_known = set().union(*known) if known else set()
    for lib, deps in edges.items():
        for dep in deps:
            a, b = layer_of(lib), layer_of(dep)
            if a is None or b is None:
                continue
            if b > a and not (lib in in_known and dep in in_known):
                problems.append(f"{lib} links {dep}, a library of a higher layer")
    for name in defined:
        if name.startswith("crease_") and layer_of(name) is None:
            problems.append(f"{name} has no layer in tools/check-library-graph.py")
    if problems:
        print("\n".join(problems))
        return 1
    print(f"{len(defined)} libraries, {sum(len(d) for d in edges.values())} links: "
          "each set in its own folder, no new cycle, none to a higher layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
