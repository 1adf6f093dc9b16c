#!/usr/bin/env python3
"""Checks how the game's libraries link one another, from the CMake files
under src/:

- every link of a library is set in the CMake file of its own folder (the one
  that defines it);
- the libraries form no cycle;
- a library links only libraries of its own layer or below (LAYERS);
- a source file includes headers only of its own library and of the
  libraries it links, directly or through others (so a header of a library
  above it, reached without a link, fails too).

  tools/check-library-graph.py SOURCE_DIR
"""
import os
import pathlib
import re
import sys

# Lowest first. A library may link libraries of its own layer and below.
LAYERS = [
    {"crease_geometry"},
    {"crease_paper"},
    # Levels made from any picture, proven on the paper core alone.
    {"crease_generator"},
    # A made puzzle written as, and read back from, one PNG file.
    {"crease_puzzle_file"},
    {"crease_engine", "crease_ui", "crease_skeleton"},
    {"crease_platform_sdl", "crease_platform_headless", "crease_platform_web", "crease_save",
     "crease_services", "crease_localisation"},
    # The sheet's component works the paper core and draws it; it asks the
    # rules above it only through bases of its own.
    {"crease_sheet"},
    {"crease_rules", "crease_content"},
    # The menus open the in-level screens and share their base and background;
    # the screens go back to the level select through a base of their own.
    {"crease_screens"},
    {"crease_menus"},
    {"crease_layouts", "crease_app_core"},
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


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def library_of(path, src, folders):
    """The library whose folder holds `path`: the nearest one up the tree."""
    for folder in [path.parent, *path.parent.parents]:
        if folder in folders:
            return folders[folder]
        if folder == src:
            return None
    return None


def reachable(lib, edges):
    seen, todo = {lib}, [lib]
    while todo:
        for dep in edges.get(todo.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def borrowed_sources(src, defined):
    """Sources a library compiles from another folder (the browser's own
    versions of a few files, chosen by the build): source -> library."""
    borrowed = {}
    for lib, cmake in defined.items():
        text = re.sub(r"#[^\n]*", "", cmake.read_text())
        for rel in re.findall(r"\$\{PROJECT_SOURCE_DIR\}/src/([\w/.-]+\.cpp)", text):
            borrowed[(src / rel).resolve()] = lib
    return borrowed


def include_problems(source_dir, defined, edges):
    src = pathlib.Path(source_dir, "src").resolve()
    folders = {cmake.parent.resolve(): lib for lib, cmake in defined.items()}
    borrowed = borrowed_sources(src, defined)
    problems = []
    for source in sorted(src.rglob("*")):
        if source.suffix not in (".cpp", ".h") or not source.is_file():
            continue
        lib = borrowed.get(source.resolve()) or library_of(source.resolve(), src, folders)
        if lib is None:
            continue
        allowed = reachable(lib, edges)
        for included in INCLUDE.findall(source.read_text(errors="replace")):
            header = (src / included).resolve()
            if not header.is_file():
                continue  # a header beside the file, or outside src/
            owner = library_of(header, src, folders)
            if owner is not None and owner not in allowed:
                problems.append(f"{source.relative_to(src.parent)} includes {included} of "
                                f"{owner}, which {lib} does not link")
    return problems


def layer_of(name):
    for i, layer in enumerate(LAYERS):
        if name in layer:
            return i
    return None


def main():
    source_dir = sys.argv[1] if len(sys.argv) > 1 else "."
    if not os.path.isdir(os.path.join(source_dir, "src")):
        print(f"{source_dir}: no src/ folder to read")
        return 1
    defined, links = parse(source_dir)
    if not defined:
        # Nothing read is no proof of anything.
        print(f"{source_dir}/src: no crease_library() found in any CMakeLists.txt")
        return 1
    problems = []
    edges = {}
    for lib, dep, cmake in links:
        if lib not in defined:
            continue  # an executable or a target of a library outside src/
        if defined[lib] != cmake:
            problems.append(f"{cmake}: links {lib} (defined in {defined[lib]}) to {dep}")
        edges.setdefault(lib, set()).add(dep)
    for comp in cycles(set(defined), edges):
        problems.append("a link cycle: " + " -> ".join(sorted(comp)))
    for lib, deps in edges.items():
        for dep in deps:
            a, b = layer_of(lib), layer_of(dep)
            if a is not None and b is not None and b > a:
                problems.append(f"{lib} links {dep}, a library of a higher layer")
    problems += include_problems(source_dir, defined, edges)
    for name in defined:
        if name.startswith("crease_") and layer_of(name) is None:
            problems.append(f"{name} has no layer in tools/check-library-graph.py")
    if problems:
        print("\n".join(problems))
        return 1
    print(f"{len(defined)} libraries, {sum(len(d) for d in edges.values())} links: "
          "each set in its own folder, no cycle, none to a higher layer, "
          "no header included without its library's link")
    return 0


if __name__ == "__main__":
    sys.exit(main())
