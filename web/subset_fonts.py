"""Cuts the fonts the page carries down to the characters the game can show:
every character of the tables (all nine languages), of the game's own source
(labels and item emoji written in code), printable ASCII, Latin-1 and the
common punctuation, currency and arrow ranges. A collection (.ttc) stays a
collection with its faces in the same order, so the game opens the same
file and face index as on the desktop.

    /usr/bin/python3 web/subset_fonts.py SOURCE_ROOT OUT_DIR FONT...

Each FONT (an absolute path) is written to OUT_DIR + FONT."""

import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

TEXT_DIRS = ["content", "core", "save", "boosts", "floor", "screens", "uikit", "platform", "engine"]
ALWAYS = [*range(0x20, 0x7F), *range(0xA0, 0x100), *range(0x2000, 0x2070), *range(0x20A0, 0x20C0),
          *range(0x2190, 0x2200), 0x200D, 0xFE0F, 0x3000, 0x3001, 0x3002, 0xFF01, 0xFF08, 0xFF09, 0xFF0C,
          0xFF1A, 0xFF1F]
ESCAPE = re.compile(r"\\U([0-9A-Fa-f]{8})|\\u([0-9A-Fa-f]{4})")


def used_characters(root):
    """Code points of the tables and of the source's literals and escapes."""
    points = set(ALWAYS)
    for folder in TEXT_DIRS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith((".tsv", ".cpp", ".h", ".txt", ".json")):
                    continue
                with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                    text = f.read()
                points.update(ord(c) for c in text if ord(c) > 0x7F)
                for long_form, short_form in ESCAPE.findall(text):
                    points.add(int(long_form or short_form, 16))
    return points


def subsetter(points):
    options = subset.Options()
    options.layout_features = ["*"]  # Arabic joining, ligatures, emoji sequences
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = False
    s = subset.Subsetter(options)
    s.populate(unicodes=points)
    return s


def write_subset(font_path, out_path, points):
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    if font_path.endswith(".ttc"):
        collection = TTCollection(font_path)
        for font in collection.fonts:
            subsetter(points).subset(font)
        collection.save(out_path)
    else:
        font = TTFont(font_path)
        subsetter(points).subset(font)
        font.save(out_path)
    print(f"{os.path.basename(font_path)}: {os.path.getsize(font_path) // 1024} KB -> "
          f"{os.path.getsize(out_path) // 1024} KB")


def main(root, out_dir, fonts):
    points = used_characters(root)
    for font in fonts:
        write_subset(font, out_dir + font, points)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
