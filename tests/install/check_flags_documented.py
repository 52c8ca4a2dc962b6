#!/usr/bin/env python3
"""The flags of `liftshot --help`, of the manual page and of the README's flag table are one list.

Usage: check_flags_documented.py LIFTSHOT_BINARY MANUAL_PAGE README
A flag added to the command line and forgotten in either document (or the other way round)
fails with the flags that differ.
"""
import re
import subprocess
import sys

FLAG = re.compile(r"--[a-z][a-z0-9-]*")


def help_flags(binary):
    out = subprocess.run([binary, "--help"], capture_output=True, text=True, check=True).stdout
    flags = set()
    for line in out.splitlines():
        # Only the option column ("  -h,--help   Print ..."): a description may name other flags.
        if line.lstrip().startswith("-"):
            flags |= set(FLAG.findall(line.strip().split("  ")[0]))
    return flags


def man_flags(path):
    text = open(path, encoding="utf-8").read().replace("\\-", "-")
    flags = set()
    lines = text.splitlines()
    for i, line in enumerate(lines):
        # A flag is documented where it heads an option entry: the line after ".TP".
        if i > 0 and lines[i - 1].strip() == ".TP":
            flags |= set(FLAG.findall(line))
    return flags


def readme_flags(path):
    text = open(path, encoding="utf-8").read()
    section = text.split("## Flags", 1)[1].split("\n## ", 1)[0]
    return {m for line in section.splitlines() if line.startswith("| `") for m in FLAG.findall(line.split("|")[1])}


def main():
    binary, manual, readme = sys.argv[1:4]
    listed = {"--help": help_flags(binary), "the manual page": man_flags(manual), "the README": readme_flags(readme)}
    listed["the README"].add("--help")  # the README's table lists what a player sets, not --help
    every = set().union(*listed.values())
    wrong = False
    for name, flags in listed.items():
        missing = sorted(every - flags)
        if missing:
            wrong = True
            print(f"{name} lacks {', '.join(missing)} (documented elsewhere); keep --help, "
                  f"packaging/liftshot.6 and the README's flag table in step")
    if wrong:
        return 1
    print(f"{len(every)} flags, the same in --help, the manual page and the README")
    return 0


if __name__ == "__main__":
    sys.exit(main())
