#!/usr/bin/env python3
"""The game's texts: po/ (a gettext template and one .po per language) and
the phrase table the game loads, made from them at build time.

    tools/phrases.py build PO_DIR TABLE.json       po/ -> the table (the build runs this)
    tools/phrases.py check PO_DIR                  only the checks of `build`
    tools/phrases.py export TABLE.json PO_DIR      a table -> the .po files, in the
                                                   template's order, with its
                                                   contexts and comments
    tools/phrases.py data-po PO_DIR OUT_DIR        the desktop entry's and metainfo's
                                                   messages, without their contexts,
                                                   for msgfmt --desktop / --xml

English is the source language: its texts are the template's msgids. Each
message has a context naming where it goes:
    ui.NN.what       interface row NN of the table
    keyword.NN       the picture hint of level NN (table row NN - 1)
    desktop.what     the desktop entry (not in the table)
    metainfo.what    the store listing (not in the table)
Every problem is one line, "FILE:LINE: CONTEXT: what is wrong", and any
problem stops the build.
"""
import json
import pathlib
import re
import sys

# The table's language fields, in the order of the stored Language values,
# with their file names and the plural rule each .po must declare.
LANGUAGES = [
    ("English", "en", None),
    ("German", "de", "nplurals=2; plural=(n != 1);"),
    ("Japanese", "ja", "nplurals=1; plural=0;"),
    ("Korean", "ko", "nplurals=1; plural=0;"),
    ("Portuguese", "pt", "nplurals=2; plural=(n != 1);"),
    ("Turkish", "tr", "nplurals=2; plural=(n != 1);"),
    ("Vietnamese", "vi", "nplurals=1; plural=0;"),
    ("Hindi", "hi", "nplurals=2; plural=(n != 1);"),
    ("Malay", "ms", "nplurals=1; plural=0;"),
    ("Indonesian", "id", "nplurals=1; plural=0;"),
]
TEMPLATE = "crease.pot"
PLACEHOLDER = re.compile(r"\{([a-z_]+)\}")
CONTEXT = re.compile(r"^(?:ui\.(\d\d)\.[a-z0-9-]+|keyword\.(\d\d)|(?:desktop|metainfo)\.[a-z0-9.-]+)$")


class Problems(Exception):
    def __init__(self, lines):
        super().__init__("\n".join(lines))
        self.lines = lines


class Message:
    def __init__(self, line):
        self.line = line  # where its msgctxt or msgid starts
        self.comments = []  # "#." lines, without the marker
        self.references = []  # "#:" lines
        self.flags = []
        self.context = None
        self.msgid = None
        self.msgid_plural = None
        self.msgstr = {}  # form index -> text (0 alone without a plural)
        self.obsolete = False

    @property
    def key(self):
        return (self.context, self.msgid)


def unquote(text, where):
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise Problems([f"{where}: expected a quoted string, found {text!r}"])
    body, out, i = text[1:-1], [], 0
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in escapes:
                raise Problems([f"{where}: unknown escape in {text}"])
            out.append(escapes[body[i + 1]])
            i += 2
            continue
        if c == '"':
            raise Problems([f"{where}: stray quote in {text}"])
        out.append(c)
        i += 1
    return "".join(out)


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'


def parse_po(path):
    """The messages of one .po/.pot file (the header is the one with msgid "")."""
    name = str(path)
    try:
        lines = pathlib.Path(path).read_text(encoding="utf-8").splitlines()
    except (OSError, UnicodeDecodeError) as e:
        raise Problems([f"{name}: cannot be read as UTF-8 text ({e})"])
    messages, current, field = [], None, None

    def finish():
        nonlocal current
        if current is not None and current.msgid is not None:
            messages.append(current)
        current = None

    for number, raw in enumerate(lines, 1):
        where = f"{name}:{number}"
        line = raw.strip()
        if not line:
            finish()
            field = None
            continue
        if line.startswith("#~"):
            continue  # an obsolete message: kept by the tools, not read
        if line.startswith("#"):
            if current is not None and current.msgid is not None and field and field[0] == "msgstr":
                finish()
                field = None
            if current is None:
                current = Message(number)
            if line.startswith("#."):
                current.comments.append(line[2:].strip())
            elif line.startswith("#:"):
                current.references.append(line[2:].strip())
            elif line.startswith("#,"):
                current.flags += [f.strip() for f in line[2:].split(",") if f.strip()]
            continue
        keyword, _, rest = line.partition(" ")
        if line.startswith('"'):
            if field is None:
                raise Problems([f"{where}: a continued string with nothing to continue"])
            text = unquote(line, where)
            kind, index = field
            if kind == "msgctxt":
                current.context += text
            elif kind == "msgid":
                current.msgid += text
            elif kind == "msgid_plural":
                current.msgid_plural += text
            else:
                current.msgstr[index] += text
            continue
        if current is not None and current.msgid is not None and keyword in ("msgctxt", "msgid") and field and field[0] == "msgstr":
            finish()
        if current is None:
            current = Message(number)
        text = unquote(rest.strip(), where)
        plural = re.fullmatch(r"msgstr\[(\d+)\]", keyword)
        if keyword == "msgctxt":
            current.context, field = text, ("msgctxt", 0)
            current.line = number
        elif keyword == "msgid":
            if current.context is None:
                current.line = number
            current.msgid, field = text, ("msgid", 0)
        elif keyword == "msgid_plural":
            current.msgid_plural, field = text, ("msgid_plural", 0)
        elif keyword == "msgstr" or plural:
            index = int(plural.group(1)) if plural else 0
            if index in current.msgstr:
                raise Problems([f"{where}: {keyword} given twice"])
            current.msgstr[index], field = text, ("msgstr", index)
        else:
            raise Problems([f"{where}: unknown keyword {keyword!r}"])
    finish()
    return messages


def header_fields(message):
    fields = {}
    for line in message.msgstr.get(0, "").split("\n"):
        key, sep, value = line.partition(":")
        if sep:
            fields[key.strip()] = value.strip()
    return fields


def placeholders(text):
    return set(PLACEHOLDER.findall(text))


def brace_problem(text):
    """A brace that is not part of a {name} placeholder."""
    rest = PLACEHOLDER.sub("", text)
    if "{" in rest or "}" in rest:
        return "has a brace that is not a {name} placeholder"
    return None


def where(path, message):
    return f"{path}:{message.line}: {message.context if message.context else repr(message.msgid)}"


def read_template(po_dir):
    path = pathlib.Path(po_dir) / TEMPLATE
    problems, seen, rows = [], set(), {"UI": {}, "KeyWord": {}}
    messages = [m for m in parse_po(path) if m.msgid != ""]
    for m in messages:
        at = where(path, m)
        if m.context is None or not CONTEXT.match(m.context):
            problems.append(f"{at}: needs a context such as ui.NN.what, keyword.NN, desktop.what or metainfo.what")
            continue
        if m.key in seen:
            problems.append(f"{at}: appears twice")
        seen.add(m.key)
        if not m.comments:
            problems.append(f"{at}: needs a translator comment (#.) saying where the text is shown")
        if not m.msgid:
            problems.append(f"{at}: the English text is empty")
        for text in [m.msgid] + ([m.msgid_plural] if m.msgid_plural is not None else []):
            if brace_problem(text):
                problems.append(f"{at}: the English text {brace_problem(text)}")
        if (placeholders(m.msgid) or placeholders(m.msgid_plural or "")) and "python-brace-format" not in m.flags:
            problems.append(f"{at}: has placeholders, so it needs the flag '#, python-brace-format'")
        match = CONTEXT.match(m.context)
        ui, keyword = match.group(1), match.group(2)
        if ui is not None or keyword is not None:
            if m.msgid_plural is not None:
                problems.append(f"{at}: a table row cannot have plural forms")
            table, row = ("UI", int(ui)) if ui is not None else ("KeyWord", int(keyword) - 1)
            if row < 0 or row in rows[table]:
                problems.append(f"{at}: {table} row {row} is taken or out of range")
            rows[table][row] = m
    for table, found in rows.items():
        for row in range(len(found)):
            if row not in found:
                problems.append(f"{path}: {table} row {row} is missing (the rows are numbered without gaps)")
    if problems:
        raise Problems(problems)
    return messages, rows


def read_translation(po_dir, code, plural_rule, template):
    path = pathlib.Path(po_dir) / f"{code}.po"
    if not path.exists():
        raise Problems([f"{path}: missing (every language has a .po)"])
    messages = parse_po(path)
    problems, texts = [], {}
    headers = [m for m in messages if m.msgid == "" and m.context is None]
    fields = header_fields(headers[0]) if headers else {}
    if not headers:
        problems.append(f"{path}:1: no header (msgid \"\")")
    if fields.get("Language") != code:
        problems.append(f"{path}:1: header: Language must be {code}, is {fields.get('Language')!r}")
    if "charset=UTF-8" not in fields.get("Content-Type", ""):
        problems.append(f"{path}:1: header: Content-Type must say charset=UTF-8")
    rule = " ".join(fields.get("Plural-Forms", "").split())
    if rule != plural_rule:
        problems.append(f"{path}:1: header: Plural-Forms must be {plural_rule!r}, is {rule!r}")
    nplurals = int(re.search(r"nplurals=(\d+)", plural_rule).group(1))
    wanted = {m.key: m for m in template}
    for m in messages:
        if m.msgid == "" and m.context is None:
            continue
        at = where(path, m)
        t = wanted.get(m.key)
        if t is None:
            problems.append(f"{at}: not in the template (run msgmerge, or remove it)")
            continue
        if (m.msgid_plural is None) != (t.msgid_plural is None) or (
                m.msgid_plural is not None and m.msgid_plural != t.msgid_plural):
            problems.append(f"{at}: its plural English text differs from the template's")
            continue
        if "fuzzy" in m.flags:
            problems.append(f"{at}: marked fuzzy: check the translation and remove the flag")
            continue
        if t.msgid_plural is None:
            forms = [m.msgstr.get(0, "")]
            if set(m.msgstr) != {0}:
                problems.append(f"{at}: has plural forms, but the English text has none")
                continue
        else:
            if sorted(m.msgstr) != list(range(nplurals)):
                problems.append(f"{at}: broken plural: needs msgstr[0] to msgstr[{nplurals - 1}] "
                                f"for {plural_rule!r}, has {len(m.msgstr)} forms")
                continue
            forms = [m.msgstr[i] for i in range(nplurals)]
        if any(not f for f in forms):
            problems.append(f"{at}: not translated")
            continue
        english = placeholders(t.msgid) | placeholders(t.msgid_plural or "")
        bad = False
        for f in forms:
            if brace_problem(f):
                problems.append(f"{at}: the translation {brace_problem(f)}")
                bad = True
                break
            extra = placeholders(f) - english
            lacking = english - placeholders(f)
            # A singular form may name its number in words ("one hint").
            if t.msgid_plural is not None and f is not forms[-1]:
                lacking = set()
            if extra or lacking:
                what = []
                if lacking:
                    what.append("lacks " + ", ".join("{" + p + "}" for p in sorted(lacking)))
                if extra:
                    what.append("has " + ", ".join("{" + p + "}" for p in sorted(extra)) + " that the English text has not")
                problems.append(f"{at}: the translation " + " and ".join(what))
                bad = True
                break
        if bad:
            continue
        texts[m.key] = forms
    for key, t in wanted.items():
        if key not in texts and not any(m.key == key for m in messages):
            problems.append(f"{path}: {t.context}: missing (run msgmerge on the template)")
    if problems:
        raise Problems(problems)
    return texts


def read_all(po_dir):
    """The template and every language's texts, or every problem found."""
    problems = []
    try:
        template, rows = read_template(po_dir)
    except Problems as p:
        raise Problems(p.lines)
    texts = {}
    for field, code, rule in LANGUAGES[1:]:
        try:
            texts[field] = read_translation(po_dir, code, rule, template)
        except Problems as p:
            problems += p.lines
    if problems:
        raise Problems(problems)
    texts["English"] = {m.key: [m.msgid] if m.msgid_plural is None else [m.msgid, m.msgid_plural] for m in template}
    return template, rows, texts


def table_of(rows, texts):
    table = {}
    for name in ("UI", "KeyWord"):
        out = []
        for row in range(len(rows[name])):
            m = rows[name][row]
            entry = {"Index": row}
            for field, _, _ in LANGUAGES:
                entry[field] = texts[field][m.key][0]
            out.append(entry)
        table[name] = out
    return table


def write_table(table, path):
    lines = ["{"]
    for i, name in enumerate(("UI", "KeyWord")):
        lines.append(f'  "{name}": [')
        rows = [json.dumps(r, ensure_ascii=False) for r in table[name]]
        lines += ["    " + r + ("," if j + 1 < len(rows) else "") for j, r in enumerate(rows)]
        lines.append("  ]" + ("," if i == 0 else ""))
    lines.append("}")
    text = "\n".join(lines) + "\n"
    out = pathlib.Path(path)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(text, encoding="utf-8")


def po_header(code, rule):
    return "\n".join([
        "# The game's texts in one language. po/README.md says how to change them.",
        f"# Language: {code}",
        "msgid \"\"",
        "msgstr \"\"",
        "\"Project-Id-Version: crease\\n\"",
        "\"Report-Msgid-Bugs-To: \\n\"",
        "\"PO-Revision-Date: 2027-01-03 00:00+0000\\n\"",
        "\"Last-Translator: The Crease developers\\n\"",
        f"\"Language-Team: {dict((c, f) for f, c, _ in LANGUAGES)[code]}\\n\"",
        f"\"Language: {code}\\n\"",
        "\"MIME-Version: 1.0\\n\"",
        "\"Content-Type: text/plain; charset=UTF-8\\n\"",
        "\"Content-Transfer-Encoding: 8bit\\n\"",
        f"\"Plural-Forms: {rule}\\n\"",
        "",
    ])


def message_text(m, forms):
    out = [f"#. {c}" for c in m.comments] + [f"#: {r}" for r in m.references]
    if m.flags:
        out.append("#, " + ", ".join(m.flags))
    out.append(f"msgctxt {quote(m.context)}")
    out.append(f"msgid {quote(m.msgid)}")
    if m.msgid_plural is None:
        out.append(f"msgstr {quote(forms[0])}")
    else:
        out.append(f"msgid_plural {quote(m.msgid_plural)}")
        out += [f"msgstr[{i}] {quote(f)}" for i, f in enumerate(forms)]
    return "\n".join(out) + "\n"


def export(table_path, po_dir):
    """Writes each language's .po from a table, keeping the template's messages
    (a message the table has no row for keeps its translation)."""
    template, rows = read_template(po_dir)
    table = json.loads(pathlib.Path(table_path).read_text(encoding="utf-8"))
    by_key = {}
    for name in ("UI", "KeyWord"):
        for row, m in rows[name].items():
            if row < len(table.get(name, [])):
                by_key[m.key] = table[name][row]
    for field, code, rule in LANGUAGES[1:]:
        path = pathlib.Path(po_dir) / f"{code}.po"
        old, header = {}, po_header(code, rule)
        if path.exists():
            old = {m.key: [m.msgstr[i] for i in sorted(m.msgstr)] for m in parse_po(path) if m.msgid != "" or m.context}
            # The translators' header stays as it is.
            header = path.read_text(encoding="utf-8").split("\n\n", 1)[0] + "\n"
        parts = [header]
        for m in template:
            if m.key in by_key:
                forms = [by_key[m.key][field]]
            else:
                count = 1 if m.msgid_plural is None else int(re.search(r"nplurals=(\d+)", rule).group(1))
                forms = old.get(m.key, [""] * count)
            parts.append(message_text(m, forms))
        path.write_text("\n".join(parts), encoding="utf-8")


def data_po(po_dir, out_dir):
    """The desktop entry's and metainfo's messages without their contexts:
    msgfmt --desktop and --xml look translations up by the English text alone."""
    template, _, texts = read_all(po_dir)
    out = pathlib.Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    data = [m for m in template if m.context.split(".")[0] in ("desktop", "metainfo")]
    problems, first = [], {}
    for m in data:
        other = first.setdefault(m.msgid, m)
        for field, _, _ in LANGUAGES[1:]:
            if texts[field][other.key] != texts[field][m.key]:
                problems.append(f"{po_dir}/{TEMPLATE}:{m.line}: {m.context}: the same English text as "
                                f"{other.context}, but another {field} text")
                break
    if problems:
        raise Problems(problems)
    codes = []
    for field, code, rule in LANGUAGES[1:]:
        parts = [po_header(code, rule)]
        for m in first.values():
            parts.append(f"msgid {quote(m.msgid)}\nmsgstr {quote(texts[field][m.key][0])}\n")
        (out / f"{code}.po").write_text("\n".join(parts), encoding="utf-8")
        codes.append(code)
    (out / "LINGUAS").write_text(" ".join(codes) + "\n", encoding="utf-8")


def main(argv):
    if len(argv) == 3 and argv[0] in ("build", "export", "data-po") or len(argv) == 2 and argv[0] == "check":
        try:
            if argv[0] == "check":
                read_all(argv[1])
            elif argv[0] == "build":
                _, rows, texts = read_all(argv[1])
                write_table(table_of(rows, texts), argv[2])
            elif argv[0] == "export":
                export(argv[1], argv[2])
            else:
                data_po(argv[1], argv[2])
        except Problems as p:
            for line in p.lines:
                print(line, file=sys.stderr)
            return 1
        return 0
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
