#!/usr/bin/env python3
"""Every relative link of README.md and docs/*.md leads somewhere.

Usage: doc_links_test.py SOURCE_DIR

A link or picture `[text](target)` whose target names no scheme must name a
file or folder that exists, relative to the Markdown file it is in; a
`#anchor` (alone, or after a Markdown file's name) must be the anchor of one
of that file's headings, made as GitHub makes them: the heading's text in
lower case, everything but letters, digits, blanks, `-` and `_` dropped,
each blank a `-`, and `-1`, `-2`... after the second and later of the same.
Links inside code (fenced blocks and `code spans`) are not links.
"""
import collections
import pathlib
import re
import sys

LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^ {0,3}(```|~~~)")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")


def prose_lines(text):
    """The lines outside fenced code blocks, with their numbers."""
    fence = None
    for number, line in enumerate(text.splitlines(), 1):
        opened = FENCE.match(line)
        if fence:
            if opened and opened.group(1) == fence:
                fence = None
            continue
        if opened:
            fence = opened.group(1)
            continue
        yield number, line


def anchor_of(heading):
    text = CODE_SPAN.sub(lambda m: m.group(2), heading)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)  # a link: its text
    text = text.lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def anchors(path, cache={}):
    if path not in cache:
        seen = collections.Counter()
        found = set()
        for _, line in prose_lines(path.read_text(encoding="utf-8")):
            heading = HEADING.match(line)
            if not heading:
                continue
            base = anchor_of(heading.group(2))
            found.add(base if seen[base] == 0 else f"{base}-{seen[base]}")
            seen[base] += 1
        cache[path] = found
    return cache[path]


def main():
    source = pathlib.Path(sys.argv[1]).resolve()
    files = [source / "README.md"] + sorted((source / "docs").glob("*.md"))
    checked = 0
    broken = []
    for path in files:
        for number, line in prose_lines(path.read_text(encoding="utf-8")):
            for link in LINK.finditer(CODE_SPAN.sub("", line)):
                target = link.group(1)
                if not target or SCHEME.match(target):
                    continue
                checked += 1
                name, _, anchor = target.partition("#")
                where = f"{path.relative_to(source)}:{number}: {target}"
                goal = (path.parent / name).resolve() if name else path
                if not goal.exists():
                    broken.append(f"{where}: no such file")
                elif anchor and goal.suffix == ".md" and anchor not in anchors(goal):
                    broken.append(f"{where}: no heading with that anchor in {goal.name}")
    for line in broken:
        print(line)
    print(f"{checked} relative links in {len(files)} files, {len(broken)} broken")
    if checked == 0:
        print("no relative link found: the check itself is broken")
        return 1
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
