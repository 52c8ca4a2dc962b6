#!/usr/bin/env python3
"""Builds the Debian package (scripts/package), holds it to Debian's package checker and plays
a level with the game as the package lays it out.

Usage: check_package.py SOURCE_DIR
- lintian (when installed; scripts/deps installs it) reports no error and no warning;
- the package holds the executable in usr/games, the manual page, changelog and copyright;
- unpacked into a temporary root, usr/games/liftshot plays level 1 headless from there, with
  the fonts it links from their Debian packages.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def main():
    source = sys.argv[1]
    built = run([os.path.join(source, "scripts", "package")], cwd=source)
    if built.returncode != 0:
        print(built.stdout[-4000:], built.stderr[-4000:])
        print("scripts/package failed")
        return 1
    deb = os.path.join(source, built.stdout.strip().splitlines()[-1])
    failures = []

    if shutil.which("lintian"):
        report = run(["lintian", "--tag-display-limit", "0", deb])
        tags = [l for l in report.stdout.splitlines() if re.match(r"^[EW]: ", l)]
        if tags:
            failures.append("lintian reports:\n  " + "\n  ".join(tags))
        else:
            print("lintian: no error and no warning")
    else:
        print("lintian is not installed (scripts/deps installs it): the package checker's rules are not checked")

    listing = run(["dpkg-deb", "--contents", deb]).stdout
    for path in ["./usr/games/liftshot", "./usr/share/man/man6/liftshot.6.gz",
                 "./usr/share/doc/liftshot/changelog.gz", "./usr/share/doc/liftshot/copyright"]:
        if not re.search(r"\s" + re.escape(path) + r"(\s|$)", listing):
            failures.append(f"the package lacks {path}")

    with tempfile.TemporaryDirectory() as root:
        run(["dpkg-deb", "-x", deb, root], check=True)
        # The fonts the package links come from their own packages, installed on this machine.
        os.symlink("/usr/share/fonts", os.path.join(root, "usr", "share", "fonts"))
        save = os.path.join(root, "save")
        os.mkdir(save)
        game = os.path.join(root, "usr", "games", "liftshot")
        played = run([game, "--headless", "--autoplay", "--levels", "1", "--log-level", "warning",
                      "--save-dir", save], cwd=tempfile.gettempdir(), timeout=300)
        if played.returncode != 0 or not re.fullmatch(r"level 1: won in [0-9.]+ s, [0-9]+ shots\n", played.stdout):
            failures.append(f"usr/games/liftshot from the package exited {played.returncode}:\n"
                            f"{played.stdout}{played.stderr}")
        else:
            print("from the package: " + played.stdout.strip())

    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
