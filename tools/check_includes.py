#!/usr/bin/env python3
"""Holds the includes under src/ to the order that docs/architecture.md describes."""
import re
import sys
from graphlib import CycleError, TopologicalSorter
from pathlib import Path

SOURCES = Path(__file__).resolve().parent.parent / "src"

FEATURES = {"castle", "dwellers", "equipment", "social", "shop", "goals", "battle_scenes", "home_ui"}
# A folder may include itself and the folders before it. The features need each other, so they share a rank.
ORDER = [{"engine"}, {"wire"}, {"records"}, {"protocol"}, {"app"}, {"net"}, {"battle"}, FEATURES, {"client", "sandbox"}]
RANK = {folder: rank for rank, folders in enumerate(ORDER) for folder in folders}

ON_SCREEN = re.compile(r"engine/(ui|render|animation|input)/|\w+/view/|home_ui/(?!rules/)|app/(dialogs|widgets)/")
SIMULATION = re.compile(r"engine/(core|ecs)/|records/|battle/")


def objection(source, header):
    """Why `source` must not include `header`, or None."""
    folder, wanted = source.split("/")[0], header.split("/")[0]
    if wanted not in RANK:
        return "includes are written from src/"
    if folder == "battle":
        return None if SIMULATION.match(header) else "the simulation stands on records alone"
    if RANK[wanted] > RANK[folder]:
        return f"{wanted}/ lies above {folder}/"
    if wanted == "sandbox" and folder != "sandbox" and source != "client/main.cpp":
        return "only main() knows the sandbox"
    if wanted == "client" and folder != "client":
        return "nothing includes the client"
    if ("/rules/" in source or folder in ("sandbox", "net")) and ON_SCREEN.match(header):
        return "this code must run without a screen"
    return None


def main():
    problems = []
    includes = {}
    for path in sorted(SOURCES.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc"):
            continue
        source = path.relative_to(SOURCES).as_posix()
        includes[source] = re.findall(r'^#include "([^"]+)"', path.read_text(), flags=re.M)
        for header in includes[source]:
            if reason := objection(source, header):
                problems.append(f"src/{source} includes {header}: {reason}")
    try:
        TopologicalSorter(includes).prepare()
    except CycleError as cycle:
        problems.append("headers include each other: " + " <- ".join(cycle.args[1]))
    sys.exit("\n".join(problems) or None)


if __name__ == "__main__":
    main()
