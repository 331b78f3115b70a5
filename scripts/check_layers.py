#!/usr/bin/env python3
"""Checks that every include in src/ follows the layers of docs/architecture.md."""
import re
import sys
from pathlib import Path

CLIENT = ["base", "wire", "platform", "model", "ui", "widgets", "connections", "features", "app"]
ALLOWED = {layer: CLIENT[: index + 1] for index, layer in enumerate(CLIENT)}
ALLOWED["service"] = ["base", "wire", "service"]
ALLOWED["programs"] = CLIENT + ["service", "programs"]
MAY_USE_QT = {"base", "platform", "service", "programs"}
INCLUDE = re.compile(r'^#include ([<"])([^>"]+)', re.M)


def fault(path, quote, target):
    layer = path.parts[0]
    if quote == "<":
        return "only base/ and platform/ wrap Qt" if re.match(r"Q[A-Zt]", target) and layer not in MAY_USE_QT else None
    parts = Path(target).parts
    if parts[0] == "embedded":
        return None
    if parts[0] not in ALLOWED[layer]:
        return f"{layer}/ may include only {', '.join(ALLOWED[layer])}, by their path from src/"
    if layer == parts[0] == "features" and len(parts) > 3 and parts[1] != path.parts[1]:
        return "a feature's sub-folders are its own"
    return None


def main():
    root = Path(__file__).resolve().parent.parent / "src"
    faults = [
        f"src/{path.relative_to(root)}: {target}: {reason}"
        for path in sorted(root.rglob("*"))
        if path.suffix in (".h", ".cpp")
        for quote, target in INCLUDE.findall(path.read_text())
        if (reason := fault(path.relative_to(root), quote, target))
    ]
    sys.exit("\n".join(faults) or None)


main()
