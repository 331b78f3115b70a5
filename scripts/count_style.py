#!/usr/bin/env python3
"""Prints how much of the look the screens of features/ and widgets/ still carry themselves.

A file-scope constant is a line of a .cpp file that starts, unindented, with `const` or `constexpr`
(`static` and `inline` may come first). A hex colour literal is `0x` and six hex digits. The shared
metrics are listed with every value each of them is given anywhere in src/.
"""
import re
from collections import defaultdict
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"
SCREENS = [SRC / "features", SRC / "widgets"]
CONSTANT = re.compile(r"^(?:static )?(?:inline )?(?:constexpr|const) ", re.M)
HEX_COLOUR = re.compile(r"\b0x[0-9A-Fa-f]{6}\b")
COLOUR_CONSTANT = re.compile(r"^(?:static )?constexpr Color \w+ = ([^;]+);", re.M)
SHARED = ["BUTTON_HEIGHT", "FADE_SECONDS", "BALLOON_DELAY", "SCROLL_BAR_WIDTH", "TEXT_COLOR", "PANEL_COLOR"]


def screen_files():
    return sorted(path for folder in SCREENS for path in folder.rglob("*.cpp"))


def shared_values():
    values = defaultdict(set)
    pattern = re.compile(r"\b(" + "|".join(SHARED) + r") = ([^;]+);")
    for path in SRC.rglob("*"):
        if path.suffix in (".h", ".cpp"):
            for name, value in pattern.findall(path.read_text()):
                values[name].add(value.strip())
    return values


def main():
    files = screen_files()
    texts = {path: path.read_text() for path in files}
    constants = {path: len(CONSTANT.findall(text)) for path, text in texts.items()}
    colours = sum(len(HEX_COLOUR.findall(text)) for text in texts.values())
    colour_constants = [value for text in texts.values() for value in COLOUR_CONSTANT.findall(text)]
    print(f".cpp files in features/ and widgets/: {len(files)}")
    print(f"file-scope constants: {sum(constants.values())} in {sum(1 for n in constants.values() if n)} files")
    print(f"hex colour literals: {colours}")
    print(f"file-scope colour constants: {len(colour_constants)}, "
          f"of which copy a palette entry: {sum(1 for v in colour_constants if v.startswith('AppColors::'))}")
    for name, values in sorted(shared_values().items()):
        print(f"{name}: {len(values)} values: {', '.join(sorted(values))}")


main()
