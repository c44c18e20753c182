#!/usr/bin/env python3
"""Fails when two source files of one build target define the same
file-scope name.

The unity build compiles a target's sources in batches of eight, as one
translation unit each: two files that each define a helper `labelOf` in an
anonymous namespace compile only while they land in different batches, and
adding a file earlier in the list breaks files its author never touched. So
every target is checked as if it were one batch: a name defined at file scope
(in an anonymous namespace, `static`, in the global namespace, or in a named
namespace, where the namespace is part of the name) may be defined by one of
its files only. Macros a file defines count too.

The fix for a clash is the house rule: put a file's helpers in a namespace
named after the file (`namespace ChordProReaderNames { ... }`).

Which files make up which target comes from CMake's file API of a configured
build folder (default build/test); the script asks CMake for it when the
folder has not been configured with the query yet.

    scripts/check-unity-names.py [build-folder]
    scripts/check-unity-names.py --files a.cpp b.cpp ...   (as one target)
"""

import json
import os
import re
import subprocess
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
QUERY = os.path.join(".cmake", "api", "v1", "query", "codemodel-v2")
REPLY = os.path.join(".cmake", "api", "v1", "reply")

TOKEN = re.compile(
    r"""(?P<raw>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")"""
    r"""|(?P<str>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")"""
    r"""|(?P<chr>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')"""
    r"""|(?P<id>[A-Za-z_]\w*)"""
    r"""|(?P<num>\d[\w.']*)"""
    r"""|(?P<op>::|->|\S)""",
    re.S,
)
KEYWORDS = {
    "const", "constexpr", "constinit", "static", "inline", "extern", "thread_local",
    "unsigned", "signed", "volatile", "mutable", "auto", "void", "int", "bool", "char",
    "double", "float", "long", "short", "struct", "class", "enum", "union", "typename",
    "template", "noexcept", "override", "final", "return", "operator", "decltype",
    "consteval", "explicit", "friend", "virtual",
}


def configure_query(build):
    query = os.path.join(build, QUERY)
    if not os.path.exists(query):
        os.makedirs(os.path.dirname(query), exist_ok=True)
        open(query, "w").close()
    reply = os.path.join(build, REPLY)
    if not os.path.isdir(reply) or not any(n.startswith("index-") for n in os.listdir(reply)):
        subprocess.run(["cmake", build], check=True, stdout=subprocess.DEVNULL)


def targets_and_sources(build):
    """{target name: [source files]}: the C++ sources each target compiles."""
    reply = os.path.join(build, REPLY)
    index = sorted(n for n in os.listdir(reply) if n.startswith("index-"))[-1]
    with open(os.path.join(reply, index)) as f:
        codemodel = json.load(f)["reply"]["codemodel-v2"]["jsonFile"]
    with open(os.path.join(reply, codemodel)) as f:
        model = json.load(f)
    source_dir = model["paths"]["source"]
    result = {}
    for target in model["configurations"][0]["targets"]:
        with open(os.path.join(reply, target["jsonFile"])) as f:
            detail = json.load(f)
        files = []
        for source in detail.get("sources", []):
            path = source["path"]
            if source.get("isGenerated") or not path.endswith((".cpp", ".cc", ".cxx")):
                continue
            files.append(path if os.path.isabs(path) else os.path.join(source_dir, path))
        if len(files) > 1:
            result[detail["name"]] = files
    return result


def tokens_of(text):
    text = re.sub(r"\\\n", " ", text)
    defines = []
    lines = []
    for line in text.split("\n"):
        stripped = line.strip()
        if stripped.startswith("#"):
            m = re.match(r"#\s*define\s+(\w+)", stripped)
            if m:
                defines.append(m.group(1))
            m = re.match(r"#\s*undef\s+(\w+)", stripped)
            if m and m.group(1) in defines:
                defines.remove(m.group(1))
            lines.append("")
        else:
            lines.append(line)
    text = "\n".join(lines)
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    out = []
    for m in TOKEN.finditer(text):
        if m.group("raw") or m.group("str"):
            out.append('""')
        elif m.group("chr"):
            out.append("''")
        else:
            out.append(m.group(0))
    return out, defines


def skip_balanced(tokens, i, open_, close):
    """Index just past the bracket that closes tokens[i] (== open_)."""
    depth = 0
    while i < len(tokens):
        if tokens[i] == open_:
            depth += 1
        elif tokens[i] == close:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def is_macro(name):
    return re.fullmatch(r"[A-Z][A-Z0-9_]+", name) is not None


def file_scope_names(path):
    """The names a file defines at file scope, each as "namespace::name"
    ("::name" for the global and anonymous namespaces)."""
    with open(path, encoding="utf-8") as f:
        tokens, defines = tokens_of(f.read())
    names = [("#define", d) for d in defines]

    def scan(i, end, scope):
        while i < end:
            t = tokens[i]
            if t == "}":
                return i + 1
            if t == ";":
                i += 1
                continue
            if t == "namespace":
                j = i + 1
                inner = []
                while tokens[j] not in ("{", "=", ";"):
                    if tokens[j] != "::" and tokens[j] != "inline":
                        inner.append(tokens[j])
                    j += 1
                if tokens[j] != "{":  # an alias
                    if inner:
                        names.append((scope, inner[0]))
                    i = skip_to_semicolon(j)
                    continue
                inner_scope = scope if not inner else "::".join(filter(None, [scope.strip(":"), *inner]))
                i = scan(j + 1, end, inner_scope or "::")
                continue
            if t == "extern" and i + 1 < end and tokens[i + 1] == '""' and tokens[i + 2] == "{":
                i = scan(i + 3, end, scope)
                continue
            if t == "using" and tokens[i + 1] == "namespace":
                i = skip_to_semicolon(i)
                continue
            i = declaration(i, scope)
        return i

    def skip_to_semicolon(i):
        while i < len(tokens) and tokens[i] != ";":
            if tokens[i] in ("{", "(", "["):
                i = skip_balanced(tokens, i, tokens[i], {"{": "}", "(": ")", "[": "]"}[tokens[i]])
                continue
            i += 1
        return i + 1

    def declaration(i, scope):
        start = i
        if tokens[i] == "template":
            i = skip_balanced(tokens, i + 1, "<", ">")
        if tokens[i] == "using":
            if tokens[i + 2] == "=":
                names.append((scope, tokens[i + 1]))
            return skip_to_semicolon(i)
        if tokens[i] in ("struct", "class", "union", "enum"):
            j = i + 1
            if tokens[j] in ("class", "struct"):
                j += 1
            while tokens[j] in ("[",):  # attributes
                j = skip_balanced(tokens, j, "[", "]")
            name = tokens[j]
            k = j + 1
            while k < len(tokens) and tokens[k] not in ("{", ";", "("):
                k += 1
            if tokens[k] == "{":
                names.append((scope, name))
                k = skip_balanced(tokens, k, "{", "}")
                return skip_to_semicolon(k) if tokens[k] != ";" else k + 1
            if tokens[k] == ";":  # a declaration only
                return k + 1
            i = start  # "struct X f()" and the like: read on as below
        if tokens[i] == "typedef":
            j = skip_to_semicolon(i)
            names.append((scope, tokens[j - 2]))
            return j
        previous = None
        j = i
        while j < len(tokens):
            t = tokens[j]
            if t in (";", "=", "{", "(", "["):
                break
            if t == "<" and previous is not None:
                j = skip_balanced(tokens, j, "<", ">")
                continue
            if re.fullmatch(r"[A-Za-z_]\w*", t):
                previous = (t, j)
            j += 1
        if j >= len(tokens):
            return j
        if previous is None:
            return skip_to_semicolon(j)
        name, at = previous
        qualified = at > 0 and tokens[at - 1] == "::"
        if tokens[j] == "(" and is_macro(name) and not qualified:
            # A macro at file scope (Q_LOGGING_CATEGORY(...), QTEST_MAIN(...)):
            # what it defines is not for this check.
            k = skip_balanced(tokens, j, "(", ")")
            return k + 1 if k < len(tokens) and tokens[k] == ";" else k
        if (at > 0 and tokens[at - 1] == "operator") or name in KEYWORDS:
            qualified = True
        if tokens[j] == "(":
            k = skip_balanced(tokens, j, "(", ")")
            # A function: its body ends the declaration; a call's parentheses
            # (an object built with arguments) go on to ";".
            while k < len(tokens) and tokens[k] not in (";", "{", "="):
                if tokens[k] == "(":
                    k = skip_balanced(tokens, k, "(", ")")
                    continue
                k += 1
            if k < len(tokens) and tokens[k] == "{":
                if not qualified:
                    names.append((scope, name))
                return skip_balanced(tokens, k, "{", "}")
            if not qualified and (k < len(tokens) and tokens[k] == "="):
                names.append((scope, name))  # "= default", "= delete"
            elif not qualified and "extern" not in tokens[start:j]:
                # A declaration of a function (";") is no definition; an
                # object built with arguments is. Tell them apart by a type
                # without arguments: a declaration has parameter types.
                body = tokens[j + 1 : k - 1]
                if body and (body[0] in ('""', "''") or re.fullmatch(r"\d.*", body[0])):
                    names.append((scope, name))
            return skip_to_semicolon(k) if k < len(tokens) and tokens[k] != ";" else k + 1
        if not qualified and "extern" not in tokens[start:j]:
            names.append((scope, name))
        return skip_to_semicolon(j)

    scan(0, len(tokens), "::")
    return names


def main():
    args = sys.argv[1:]
    if args and args[0] == "--files":
        targets = {"files": [os.path.abspath(a) for a in args[1:]]}
    else:
        build = args[0] if args else os.path.join(ROOT, "build", "test")
        configure_query(build)
        targets = targets_and_sources(build)
    clashes = 0
    cache = {}
    for target, files in sorted(targets.items()):
        where = defaultdict(list)
        for path in files:
            if path not in cache:
                cache[path] = file_scope_names(path)
            for scope, name in sorted(set(cache[path])):
                where[(scope, name)].append(path)
        for (scope, name), paths in sorted(where.items()):
            if len(paths) > 1:
                clashes += 1
                shown = name if scope in ("::", "#define") else f"{scope}::{name}"
                if scope == "#define":
                    shown = f"#define {name}"
                rel = ", ".join(os.path.relpath(p, ROOT) for p in paths)
                print(f"{target}: {shown} is defined in {rel}")
    if clashes:
        print(
            f"{clashes} name(s) defined at file scope in more than one file of a target: "
            "the unity build may put them into one batch. Put each file's helpers in a "
            "namespace named after the file.",
            file=sys.stderr,
        )
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
