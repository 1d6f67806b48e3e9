#!/usr/bin/env python3
"""What the 32-bit DLL owes hosts built with Microsoft's compiler, read from
include/QVProxy2.h by clang under both ABIs (the DLL's, i686-w64-mingw32, and
the hosts', i686-pc-windows-msvc):

  def      writes the module-definition files: for GNU ld, every export under
           its Microsoft name and its plain name, both aliases of the name the
           DLL's compiler gave it; for llvm-dlltool, the import library's names.
  vtables  compares the slot of every operation of every interface declared in
           include/ under both ABIs.
  exports  checks that the linked DLL exports every name of the def file.

Options common to all: --clang, --include (the include/ folder), --dll-flags
and --host-flags (extra clang flags of each side, one string each).
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from collections import defaultdict

sys.setrecursionlimit(200000)


def run_clang(opts, side, source, extra):
    flags = shlex.split(opts.dll_flags if side == "dll" else opts.host_flags)
    target = "i686-w64-mingw32" if side == "dll" else "i686-pc-windows-msvc"
    cmd = [opts.clang, "--target=" + target, "-std=c++20" if side == "dll" else "-std=c++17",
           "-I", opts.include] + flags + extra + [source]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if p.returncode != 0:
        sys.stderr.write(p.stderr)
        if side == "host":
            allowed = {"cstddef", "cstdint", "cstring", "windows.h", "objbase.h", "oleauto.h"}
            platform, library = [], []
            for fn in sorted(os.listdir(opts.include)):
                text = open(os.path.join(opts.include, fn), errors="replace").read()
                text = text.split("#ifndef QVP_MS_HOST")[0].split("#else")[0]  # what a host reads
                if re.search(r'#include\s+"platform/', text):
                    platform.append(fn)
                if any(h not in allowed for h in re.findall(r"#include\s+<([^>]+)>", text)):
                    library.append(fn)
            if platform:
                sys.stderr.write("include/ headers that include platform/ files (use \"QVPlatform.h\", see "
                                 "include/QVPExport.h): %s\n" % ", ".join(platform))
            if library:
                sys.stderr.write("include/ headers that include other standard headers (allowed only under "
                                 "#ifndef QVP_MS_HOST): %s\n" % ", ".join(library))
        sys.exit("clang failed for the %s side: %s" % (side, " ".join(cmd)))
    return p.stdout, p.stderr


def header_unit(opts, tmp):
    path = os.path.join(tmp, "qvp_header.cpp")
    with open(path, "w") as f:
        f.write('#include "QVProxy2.h"\n')
    return path


def walk_decls(ast, include_dir):
    """Yields the top-level declarations of files under include_dir, in order.
    The JSON dump names a location's file only where it changes, so the walk
    keeps the last one seen."""
    include_dir = os.path.realpath(include_dir)
    state = {"file": None}

    def visit(obj):
        if isinstance(obj, dict):
            if "file" in obj:
                state["file"] = obj["file"]
            for k, v in list(obj.items()):
                if k == "includedFrom":
                    continue
                if isinstance(v, (dict, list)):
                    visit(v)
                if k == "loc" and "kind" in obj:
                    obj["_file"] = state["file"]
        elif isinstance(obj, list):
            for v in obj:
                visit(v)

    visit(ast)
    for d in ast.get("inner", []):
        f = d.get("_file")
        if f and os.path.realpath(f).startswith(include_dir + os.sep):
            yield d


def exports_of(opts, side, tmp):
    out, _ = run_clang(opts, side, header_unit(opts, tmp), ["-fsyntax-only", "-Xclang", "-ast-dump=json"])
    ast = json.loads(out)
    found = []
    for d in walk_decls(ast, opts.include):
        if d.get("kind") != "FunctionDecl":
            continue
        kinds = [c.get("kind") for c in d.get("inner", [])]
        if "DLLImportAttr" not in kinds and "DLLExportAttr" not in kinds:
            continue
        params = sum(1 for k in kinds if k == "ParmVarDecl")
        mangled = d["mangledName"]
        if side == "dll" and mangled.startswith("_"):
            mangled = mangled[1:]  # the target's C prefix, which the def file leaves out
        found.append((d["name"], params, mangled))
    return found, ast


def interfaces_of(ast, opts):
    names = []
    for d in walk_decls(ast, opts.include):
        if d.get("kind") == "CXXRecordDecl" and d.get("completeDefinition") and \
                d.get("definitionData", {}).get("isPolymorphic"):
            names.append(d["name"])
    return names


def cmd_def(opts):
    with tempfile.TemporaryDirectory() as tmp:
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            host_job = pool.submit(exports_of, opts, "host", tmp)
            dll_job = pool.submit(exports_of, opts, "dll", tmp)
            host, _ = host_job.result()
            dll, _ = dll_job.result()
    if not host:
        sys.exit("no export found in QVProxy2.h")
    # The same declarations in the same order on both sides: pair them by name
    # and parameter count, overloads in declaration order.
    seen = defaultdict(list)
    for name, params, mangled in dll:
        seen[(name, params)].append(mangled)
    pairs = []
    for name, params, ms in host:
        if not seen[(name, params)]:
            sys.exit("export %s (%d parameters) is not declared for the DLL" % (name, params))
        pairs.append((name, params, ms, seen[(name, params)].pop(0)))
    left = [k for k, v in seen.items() if v]
    if left:
        sys.exit("exports declared for the DLL only: %s" % left)
    # An overloaded export gives its plain name to the overload with the most
    # parameters (QVPRequest_RtTrans: the one with the record).
    plain = {}
    for name, params, ms, gnu in pairs:
        if name not in plain or params > plain[name][0]:
            plain[name] = (params, gnu)
    lib = os.path.basename(opts.dll)
    with open(opts.out, "w") as f:
        f.write("; Generated from include/QVProxy2.h by cmake/qvp_msabi.py.\nLIBRARY %s\nEXPORTS\n" % lib)
        for name, params, ms, gnu in pairs:
            f.write('  "%s" = %s\n' % (ms, gnu))
        for name, (params, gnu) in plain.items():
            f.write("  %s = %s\n" % (name, gnu))
    with open(opts.implib_def, "w") as f:
        f.write("; Generated from include/QVProxy2.h by cmake/qvp_msabi.py.\nLIBRARY %s\nEXPORTS\n" % lib)
        for name, params, ms, gnu in pairs:
            f.write('  "%s"\n' % ms)
    # A QVP_EXPORT in a header that QVProxy2.h does not reach would be lost.
    written = 0
    for fn in sorted(os.listdir(opts.include)):
        if fn.endswith(".h") and fn != "QVPExport.h":
            for line in open(os.path.join(opts.include, fn), errors="replace"):
                if re.match(r"\s*QVP_EXPORT\b", line):
                    written += 1
    if written != len(pairs):
        sys.exit("include/ declares %d exports, QVProxy2.h reaches %d: a header is missing from QVProxy2.h"
                 % (written, len(pairs)))


def vtable_indices(text, ms):
    head = re.compile(r"^%s indices for '([^']+)'" % ("VFTable" if ms else "VTable"))
    slots, cur = {}, None
    for line in text.splitlines():
        m = head.match(line)
        if m:
            cur = slots.setdefault(m.group(1), [])
            continue
        m = re.match(r"^\s+(\d+) \| (.*)$", line)
        if cur is not None and m:
            cur.append((int(m.group(1)), re.sub(r"\s+", " ", m.group(2)).strip()))
        elif not line.strip() or not line.startswith(" "):
            cur = None
    return slots


def cmd_vtables(opts):
    with tempfile.TemporaryDirectory() as tmp:
        _, ast = exports_of(opts, "host", tmp)
        names = interfaces_of(ast, opts)
        if not names:
            sys.exit("no interface found in include/")
        unit = os.path.join(tmp, "qvp_slots.cpp")
        with open(unit, "w") as f:
            # A constructor of a class derived from each interface makes both
            # ABIs lay out the interface's table.
            f.write('#include "QVProxy2.h"\n')
            for i, n in enumerate(names):
                f.write("struct QvpSlots%d : %s { QvpSlots%d(); };\nQvpSlots%d::QvpSlots%d() {}\n" % (i, n, i, i, i))
        obj = os.path.join(tmp, "qvp_slots.o")
        layouts = {}
        for side in ("host", "dll"):
            out, err = run_clang(opts, side, unit, ["-c", "-o", obj, "-w", "-Xclang", "-fdump-vtable-layouts"])
            layouts[side] = vtable_indices(out + err, side == "host")
    bad = 0
    for n in names:
        h, d = layouts["host"].get(n), layouts["dll"].get(n)
        if h is None or d is None:
            print("vtable check: no layout of %s on the %s side" % (n, "host" if h is None else "DLL"))
            bad += 1
        elif h != d:
            print("vtable check: %s has other slots in the DLL than a host of Microsoft's compiler gives it" % n)
            for slot in sorted(set(h) ^ set(d)):
                print("  %s slot %d: %s" % ("host" if slot in h else "DLL ", slot[0], slot[1]))
            bad += 1
    if bad:
        sys.exit(1)
    print("vtable check: %d interfaces, the same slots under both ABIs" % len(names))


def cmd_exports(opts):
    names = []
    for line in open(opts.out):
        m = re.match(r'^\s+"?([^"\s=]+)"?(\s*=.*)?$', line)
        if m and not line.lstrip().startswith(";"):
            names.append(m.group(1))
    p = subprocess.run([opts.objdump, "-p", opts.dll], stdout=subprocess.PIPE, text=True, check=True)
    exported = set()
    in_table = False
    for line in p.stdout.splitlines():
        if line.startswith("Export Table"):
            in_table = True
        elif in_table:
            m = re.match(r"^\s+\d+\s+0x[0-9a-f]+\s+(\S+)$", line)
            if m:
                exported.add(m.group(1))
    missing = [n for n in names if n not in exported]
    if missing or not names:
        sys.exit("export check: %s lacks %s" % (opts.dll, missing or "every name"))
    print("export check: %s exports all %d names of %s" % (os.path.basename(opts.dll), len(names),
                                                           os.path.basename(opts.out)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("command", choices=["def", "vtables", "exports"])
    ap.add_argument("--clang", default="clang++")
    ap.add_argument("--include", required=True)
    ap.add_argument("--dll-flags", default="")
    ap.add_argument("--host-flags", default="")
    ap.add_argument("--out", help="the GNU ld def file")
    ap.add_argument("--implib-def", help="the import library's def file")
    ap.add_argument("--dll", default="QVProxy2.dll")
    ap.add_argument("--objdump", default="llvm-objdump")
    opts = ap.parse_args()
    {"def": cmd_def, "vtables": cmd_vtables, "exports": cmd_exports}[opts.command](opts)


if __name__ == "__main__":
    main()
