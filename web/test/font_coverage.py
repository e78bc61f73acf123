#!/usr/bin/python3
"""Every character the game's own code draws has a glyph in the page's cut-down fonts.

The web build keeps only the glyphs its texts can use (app/CMakeLists.txt): the characters of the content's
JSON files are found by the cut itself, but a sign written in C++ (a value's arrow, a dash between numbers)
is only there if the kept ranges hold it. A missing one shows as an empty box on the page alone.

Usage: font_coverage.py FONTS_DIR SOURCE_DIR...   (exit 77 when the page's fonts are not built, or
fontTools, which scripts/web installs, is missing)
"""
import pathlib
import re
import sys

try:
    from fontTools.ttLib import TTFont
except ImportError:
    print("SKIPPED: fontTools is not installed (scripts/web installs it)")
    sys.exit(77)

ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def drawn_characters(source_dirs):
    """Non-ASCII characters in the string literals of the C++ sources, with where each was found."""
    found = {}
    for folder in source_dirs:
        for path in sorted(pathlib.Path(folder).rglob("*.[ch]*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                if line.lstrip().startswith("//"):
                    continue
                for literal in LITERAL.findall(line):
                    chars = {c for c in literal if ord(c) > 0x7E}
                    chars |= {chr(int(a or b, 16)) for a, b in ESCAPE.findall(literal)}
                    for c in chars:
                        found.setdefault(c, f"{path}:{number}")
    return found


def main():
    fonts_dir = pathlib.Path(sys.argv[1])
    fonts = sorted(fonts_dir.glob("*.ttf"))
    if not fonts:
        print(f"SKIPPED: no page fonts in {fonts_dir} (scripts/web build makes them)")
        return 77
    drawn = drawn_characters(sys.argv[2:])
    missing = []
    for font in fonts:
        cmap = TTFont(font).getBestCmap()
        missing += [f"U+{ord(c):04X} {c} ({where}) is not in {font.name}"
                    for c, where in sorted(drawn.items()) if ord(c) not in cmap]
    for line in missing:
        print(line)
    if missing:
        print("Add the characters to the --unicodes ranges of the web fonts in app/CMakeLists.txt")
        return 1
    print(f"{len(drawn)} characters drawn by the code, all in {len(fonts)} fonts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
