#!/usr/bin/env python3
"""Checks that every user-visible text goes through Qt's translation and
that the English translation is complete and up to date.

  scripts/check-translations.py [--scan-only]
  scripts/check-translations.py --files FILE...   (the scan alone, no allow-list)

1. The scan: a C++ string literal with Hebrew letters outside tr(...) or
   QCoreApplication::translate(...), and a QML string literal with Hebrew
   letters outside qsTr(...), or a Latin text bound straight to a property
   a user reads (text:, title:, placeholderText:, ToolTip.text:,
   Accessible.name: ...), fails, unless scripts/translation-allow.txt names
   it with its reason (data words: the default version name, the importers'
   keywords).
2. lupdate into a temporary copy of translations/tunevault_en.ts: the copy
   must equal the committed file (no text missing, none left over), and no
   message may be unfinished or empty.

Exit status 1 names every finding; 0 when there is none.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIRS = ["src/core", "src/sheet", "src/songbook", "src/app", "src/main", "src/qml"]
TS_FILE = "translations/tunevault_en.ts"
ALLOW_FILE = "scripts/translation-allow.txt"
HEBREW = re.compile("[\u05d0-\u05ea]")
LETTER = re.compile("[A-Za-z\u05d0-\u05ea]")
# Properties whose text a user reads or a screen reader speaks.
READ_PROPERTIES = re.compile(
    r"(?:^|[\s{;])((?:ToolTip\.)?text|title|subtitle|screenTitle|placeholderText|tooltip|"
    r"Accessible\.name|Accessible\.description|label|message|hint)\s*:\s*$")


def literals(text, qml):
    """Yields (start, end, body) for every string literal outside
    comments. Handles escapes, C++ prefixes (u, u8, L, U) and, in QML,
    single-quoted strings and template literals."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            continue
        if c == "'" and not qml:
            # A character literal: skip it whole ('"' would open a string).
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == '"' or (qml and c in "'`"):
            if not qml and i > 0 and text[i - 1] == "R":
                j = text.find("(", i)
                delim = ")" + text[i + 1:j] + '"'
                k = text.find(delim, j)
                yield i, k + len(delim), text[j + 1:k]
                i = k + len(delim)
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            yield i, j + 1, text[i + 1:j]
            i = j + 1
            continue
        i += 1


CPP_TRANSLATED = re.compile(r"(?:\btr|::translate|\bQT_TRANSLATE_NOOP)\s*\(\s*(?:\"[^\"]*\"\s*,\s*)?(?:u8)?$")
QML_TRANSLATED = re.compile(r"\bqsTr\s*\(\s*$")


def load_allowed():
    allowed = {}
    with open(os.path.join(ROOT, ALLOW_FILE), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 3 or not parts[2].strip():
                sys.exit(f"{ALLOW_FILE}:{number}: want FILE<TAB>TEXT<TAB>REASON")
            allowed.setdefault(parts[0], set()).add(parts[1])
    return allowed


def source_files():
    for folder in SOURCE_DIRS:
        for dirpath, _, files in sorted(os.walk(os.path.join(ROOT, folder))):
            for name in sorted(files):
                if name.endswith((".cpp", ".h", ".qml")):
                    yield os.path.join(dirpath, name)


def scan(paths=None):
    allowed = load_allowed() if paths is None else {}
    used = set()
    findings = []
    for path in paths if paths is not None else source_files():
        rel = os.path.relpath(path, ROOT)
        qml = path.endswith(".qml")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        previous_end, previous_marked = -1, False
        for offset, end, body in literals(text, qml):
            before = text[max(0, offset - 160):offset]
            # "a" "b": the second piece belongs to the first's call.
            joined = previous_end >= 0 and not text[previous_end:offset].strip()
            previous_end = end
            if joined and previous_marked:
                continue
            previous_marked = True
            if qml:
                if QML_TRANSLATED.search(before):
                    continue
                visible = HEBREW.search(body) or (
                    LETTER.search(body) and READ_PROPERTIES.search(before))
            else:
                if CPP_TRANSLATED.search(before.rstrip("uUL8")):
                    continue
                visible = HEBREW.search(body)
            previous_marked = False
            if not visible:
                continue
            if body in allowed.get(rel, ()):
                used.add((rel, body))
                continue
            line = text.count("\n", 0, offset) + 1
            findings.append(f"{rel}:{line}: not marked for translation: \"{body}\"")
    for rel, bodies in allowed.items():
        for body in bodies:
            if (rel, body) not in used:
                findings.append(f"{ALLOW_FILE}: \"{body}\" is no longer in {rel}; remove its line")
    return findings


def check_ts():
    lupdate = shutil.which("lupdate", path="/usr/lib/qt6/bin:/usr/lib/qt6/libexec:" +
                           os.environ.get("PATH", ""))
    if not lupdate:
        return ["lupdate not found (Debian package qt6-l10n-tools)"]
    findings = []
    committed = os.path.join(ROOT, TS_FILE)
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, os.path.basename(TS_FILE))
        shutil.copyfile(committed, copy)
        run = subprocess.run([lupdate, *SOURCE_DIRS, "-locations", "none", "-no-obsolete",
                              "-silent", "-ts", copy], cwd=ROOT, capture_output=True, text=True)
        if run.returncode != 0:
            return [f"lupdate failed: {run.stderr.strip()}"]
        fresh = ET.parse(copy)
        for context in fresh.getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                source = message.findtext("source")
                translation = message.find("translation")
                forms = translation.findall("numerusform") or [translation]
                if translation.get("type") in ("unfinished", "obsolete", "vanished") or any(
                        not (form.text or "").strip() for form in forms):
                    findings.append(f"{TS_FILE}: {name}: no finished English for \"{source}\"")
        # Compared by message, not by bytes: lupdate orders messages by the
        # order it meets the files in, which differs between its callers.
        now = messages(fresh)
        before = messages(ET.parse(committed))
        for name, source in sorted(now - before):
            findings.append(f"{TS_FILE}: {name}: missing \"{source}\" (run "
                            "scripts/update-translations.sh and translate it)")
        for name, source in sorted(before - now):
            findings.append(f"{TS_FILE}: {name}: \"{source}\" is no longer in the sources (run "
                            "scripts/update-translations.sh)")
    return findings


def messages(tree):
    return {(context.findtext("name"), message.findtext("source"))
            for context in tree.getroot().iter("context") for message in context.iter("message")
            if message.find("translation").get("type") not in ("obsolete", "vanished")}


def main():
    if "--files" in sys.argv:
        findings = scan([os.path.abspath(p) for p in sys.argv[sys.argv.index("--files") + 1:]])
        for finding in findings:
            print(finding)
        print(f"{len(findings)} text(s) not marked for translation")
        return 1 if findings else 0
    findings = scan()
    if "--scan-only" not in sys.argv:
        findings += check_ts()
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
