#!/usr/bin/env python3
"""Fails when README.md or a Markdown file under docs/ names a path of the repository that is not there.

The rule:
- What is read: each word of text in single backticks, and each link target `[...](target)`. Fenced code blocks,
  addresses (`scheme://...`, `mailto:`) and `#anchors` are left alone.
- A word is a path when it is made only of letters, digits and `_ - . / < > *`, and holds a slash or ends in a
  known file ending (ENDINGS). `Find("Frame/Close")` is not one; `src/app/dialog.h`, `rules/` and `vi.json` are.
- `<anything>` and `*` stand for any text: `rooms/<type>_<width>.xml` is there when one file matches it.
- A path with a folder in it must be found from one of the bases: the repository root, `src/`, `content/`,
  `content/templates/` (where a template's name may leave out `.xml`), or the Markdown file's own folder.
  A name without a folder (`vi.json`, `rules/`) must be found somewhere in the tree.
- What the build makes (`build/...`) and what starts with a slash (a path of the machine, not of the tree) are
  not checked.
Each missing path is printed with its file and line.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BASES = [Path("."), Path("src"), Path("content"), Path("content/templates")]
ENDINGS = {".h", ".cpp", ".inc", ".py", ".sh", ".md", ".xml", ".json", ".sproto", ".cmake", ".txt", ".svg", ".png",
           ".ogg", ".wav", ".skeleton", ".animator", ".ttf"}
SKIPPED = {".git", "build"}  # top folders that are not the project's sources

SPAN = re.compile(r"(?<!`)`([^`]+?)`(?!`)")
LINK = re.compile(r"\]\(([^)\s]+)\)")
PATH_WORD = re.compile(r"[\w.\-/<>*]+")
PLACEHOLDER = re.compile(r"<[^<>/]*>")


def candidates(text):
    """(line number, word) for each word of the text that may be a path."""
    lines = text.splitlines()
    fenced = False
    for number, line in enumerate(lines):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            lines[number] = ""
        elif fenced:
            lines[number] = ""
    text = "\n".join(lines)
    # A span may go on over a line break, as in a wrapped paragraph.
    for span in SPAN.finditer(text):
        number = text.count("\n", 0, span.start()) + 1
        for word in span.group(1).split():
            if PATH_WORD.fullmatch(word) and ("/" in word or Path(word).suffix in ENDINGS):
                yield number, word
    for link in LINK.finditer(text):
        target = link.group(1)
        if "://" not in target and not target.startswith(("mailto:", "#")):
            yield text.count("\n", 0, link.start()) + 1, target.split("#")[0]


def tree_names():
    """The name of every file and folder under the root, folders with a trailing slash."""
    names = set()
    for path in ROOT.rglob("*"):
        if path.relative_to(ROOT).parts[0] not in SKIPPED:
            names.add(path.name + "/" if path.is_dir() else path.name)
    return names


def matches(base, pattern):
    """Whether `pattern` (which may hold `*`) names something under `base`; a trailing slash asks for a folder."""
    folder = pattern.endswith("/")
    pattern = pattern.rstrip("/")
    if not pattern:
        return False
    if "*" not in pattern:
        path = base / pattern
        return path.is_dir() if folder else path.exists()
    return any(path.is_dir() or not folder for path in base.glob(pattern))


def exists(word, markdown, names):
    pattern = PLACEHOLDER.sub("*", word.removeprefix("./"))
    if pattern.startswith(("build/", "/")):
        return True
    if "/" not in pattern.rstrip("/"):
        regex = re.compile(re.escape(pattern).replace(r"\*", ".*"))
        return any(regex.fullmatch(name) for name in names)
    bases = [ROOT / base for base in BASES] + [markdown.parent]
    if any(matches(base, pattern) for base in bases):
        return True
    return not pattern.endswith("/") and matches(ROOT / "content/templates", pattern + ".xml")


def main():
    names = tree_names()
    files = [ROOT / "README.md"] + sorted((ROOT / "docs").rglob("*.md"))
    missing = []
    for markdown in files:
        for number, word in candidates(markdown.read_text()):
            if not exists(word, markdown, names):
                missing.append(f"{markdown.relative_to(ROOT)}:{number}: {word} is not there")
    sys.exit("\n".join(missing) or None)


if __name__ == "__main__":
    main()
