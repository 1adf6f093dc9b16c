#!/usr/bin/env python3
"""Answers SDL2's configure checks for the browser's C library at once.

SDL2's configure asks, one check at a time, whether some 150 headers and C
library functions exist, and every check is an emcc link of its own: minutes
on one core. This asks the same questions in a few compiles and one link, and
writes the answers as a CMake initial cache (cmake -C FILE), under the check
variables SDL2's configure uses. A check it does not answer, or a name that
another SDL2 release spells differently, is simply checked by the configure
as before; when the one link does not go as expected, nothing is answered.

    probe_web_symbols.py WORK_DIR OUT_CACHE [compiler flags...]
"""
import concurrent.futures
import os
import pathlib
import re
import subprocess
import sys

# The headers SDL2 checks with check_include_file(s) (variable HAVE_<NAME>_H).
HEADERS = """ctype.h float.h iconv.h inttypes.h limits.h malloc.h math.h memory.h signal.h
stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h strings.h sys/types.h wchar.h
linux/input.h alloca.h pthread.h pthread_np.h""".split()

STDC = ["stddef.h", "stdarg.h", "stdlib.h", "string.h", "stdio.h", "wchar.h", "float.h"]

# The functions it checks with check_symbol_exists (variable HAVE_<NAME>),
# each with the headers the check includes.
SYMBOLS = [(name, STDC) for name in """strtod malloc calloc realloc free getenv setenv putenv
unsetenv bsearch qsort abs bcopy memset memcpy memmove memcmp strlen strlcpy strlcat _strrev
_strupr _strlwr index rindex strchr strrchr strstr strtok_r itoa _ltoa _uitoa _ultoa strtol
strtoul _i64toa _ui64toa strtoll strtoull atoi atof strcmp strncmp _stricmp strcasecmp
_strnicmp strncasecmp strcasestr wcscmp _wcsdup wcsdup wcslcat wcslcpy wcslen wcsncmp wcsstr
wcscasecmp _wcsicmp wcsncasecmp _wcsnicmp sscanf vsscanf vsnprintf fopen64 fseeko fseeko64
_Exit""".split()]
SYMBOLS += [(name, ["math.h"]) for name in """atan atan2 atanf atan2f ceil ceilf copysign
copysignf cos cosf exp expf fabs fabsf floor floorf fmod fmodf log logf log10 log10f lround
lroundf pow powf round roundf scalbn scalbnf sin sinf sqrt sqrtf tan tanf acos acosf asin asinf
trunc truncf""".split()]
SYMBOLS += [("sigaction", ["signal.h"]), ("setjmp", ["setjmp.h"]), ("nanosleep", ["time.h"]),
            ("sysconf", ["unistd.h"]), ("sysctlbyname", ["sys/types.h", "sys/sysctl.h"]),
            ("getauxval", ["sys/auxv.h"]), ("elf_aux_info", ["sys/auxv.h"]),
            ("poll", ["poll.h"])]


def header_variable(header):
    return "HAVE_" + re.sub(r"[./]", "_", header.upper())


def run(args, cwd):
    return subprocess.run(args, cwd=cwd, capture_output=True, text=True)


def main():
    work, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    flags = sys.argv[3:] + ["-D_GNU_SOURCE=1"]  # as SDL2's checks are compiled
    work.mkdir(parents=True, exist_ok=True)
    answers = {}

    # A header exists when it preprocesses.
    def has_header(header):
        return subprocess.run(["emcc", *flags, "-E", "-x", "c", "-o", os.devnull, "-"],
                              input=f"#include <{header}>\n", cwd=work, capture_output=True,
                              text=True).returncode == 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for header, found in zip(HEADERS, pool.map(has_header, HEADERS)):
            answers[header_variable(header)] = found

    # A symbol exists when the check's source compiles with its headers
    # (declared, or a macro) and links: one source per set of headers, one
    # function per symbol, compiled until every undeclared one is left out.
    groups = {}
    for name, headers in SYMBOLS:
        groups.setdefault(tuple(headers), []).append(name)
    objects, declared = [], []
    for index, (headers, names) in enumerate(groups.items()):
        names = list(names)
        source = work / f"probe{index}.c"
        for _attempt in range(3):
            lines = [f"#include <{h}>" for h in headers]
            for name in names:
                lines += [f"int crease_probe_{name}(int argc) {{",
                          f"#ifndef {name}", f"  return ((int*)(&{name}))[argc];",
                          "#else", "  (void)argc; return 0;", "#endif", "}"]
            source.write_text("\n".join(lines) + "\n")
            result = run(["emcc", *flags, "-ferror-limit=0", "-c", source.name, "-o",
                          f"probe{index}.o"], work)
            if result.returncode == 0:
                break
            missing = set(re.findall(r"undeclared identifier '([A-Za-z0-9_]+)'", result.stderr))
            if not missing & set(names):
                return give_up(out, "a probe does not compile:\n" + result.stderr[-2000:])
            for name in missing & set(names):
                answers["HAVE_" + name.upper()] = False
                names.remove(name)
        else:
            return give_up(out, "a probe does not compile")
        objects.append(f"probe{index}.o")
        declared += names

    prototypes = "".join(f"int crease_probe_{n}(int);\n" for n in declared)
    undefined = set()
    for _attempt in range(2):
        kept = [n for n in declared if n not in undefined]
        calls = " + ".join(f"crease_probe_{n}(argc)" for n in kept) or "0"
        (work / "main.c").write_text(prototypes + f"int main(int argc, char** argv) {{ (void)argv; "
                                     f"return {calls}; }}\n")
        result = run(["emcc", *flags, "main.c", *objects, "-o", "probe.js"], work)
        if result.returncode == 0:
            break
        more = set(re.findall(r"undefined symbol: ([A-Za-z0-9_]+)", result.stderr)) & set(declared)
        if not more - undefined:
            return give_up(out, "the probe does not link:\n" + result.stderr[-2000:])
        undefined |= more
    else:
        return give_up(out, "the probe does not link")
    for name in declared:
        answers["HAVE_" + name.upper()] = name not in undefined

    lines = ["# SDL2's configure checks, answered by probe_web_symbols.py"]
    for variable, found in sorted(answers.items()):
        lines.append(f'set({variable} {"1" if found else chr(34) * 2} CACHE INTERNAL "")')
    out.write_text("\n".join(lines) + "\n")
    print(f"probe: {sum(answers.values())} of {len(answers)} headers and functions found")
    return 0


def give_up(out, why):
    print(f"probe: answering nothing, the configure checks itself ({why})", file=sys.stderr)
    out.write_text("# no answers\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
