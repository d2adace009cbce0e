#!/usr/bin/env python3
"""Holds the includes under src/ to the order that docs/architecture.md describes."""
import re
import sys
from graphlib import CycleError, TopologicalSorter
from pathlib import Path

SOURCES = Path(__file__).resolve().parent.parent / "src"

FEATURES = {"castle", "dwellers", "equipment", "social", "shop", "goals", "battle_scenes", "home_ui", "tutorial"}
# A folder may include itself and the folders before it. kit/, the bases beneath every feature's view, may also
# include the features' rules/; a feature's view includes another feature's view only where its target in
# src/CMakeLists.txt names that feature.
ORDER = [{"engine"}, {"wire"}, {"records"}, {"protocol"}, {"app"}, {"net"}, {"battle"}, {"kit"}, FEATURES,
         {"client", "sandbox"}]
RANK = {folder: rank for rank, folders in enumerate(ORDER) for folder in folders}

# What draws or sounds: no rule, nor the server or the network, may include it.
ON_SCREEN = re.compile(
    r"engine/(ui|render|animation|input|audio)/|kit/|\w+/view/|home_ui/(?!rules/)|app/(dialogs|widgets)/"
    r"|app/(change_language|dialog|dialog_manager|standard_dialogs|shared_widgets|loading_widgets|localized_label"
    r"|localized_text|resource_view|sound_manager|sound_settings)\.h$")
SIMULATION = re.compile(r"engine/(core|ecs)/|records/|battle/")
VIEW_TARGET = re.compile(r"vorn_library\((\w+)\s+FOLDERS\s+\1\s+EXCEPT\s+/rules/\s+USES\s+([^)]*)\)")


def view_uses():
    """Each feature's view and the other features' views that its CMake target names."""
    uses = {feature: set() for feature in FEATURES}
    for name, targets in VIEW_TARGET.findall((SOURCES / "CMakeLists.txt").read_text()):
        if name in FEATURES:
            uses[name] = set(targets.split()) & FEATURES
    return uses


USES = view_uses()


def is_rule(path):
    return "/rules/" in path


def objection(source, header):
    """Why `source` must not include `header`, or None."""
    folder, wanted = source.split("/")[0], header.split("/")[0]
    if wanted not in RANK:
        return "includes are written from src/"
    if folder == "battle":
        return None if SIMULATION.match(header) else "the simulation stands on records alone"
    if folder == "kit" and wanted in FEATURES and not is_rule(header):
        return "the view bases lie beneath every feature's view"
    if folder == "kit" and wanted in FEATURES:
        return None
    if RANK[wanted] > RANK[folder]:
        return f"{wanted}/ lies above {folder}/"
    if wanted == "sandbox" and folder != "sandbox" and source != "client/main.cpp":
        return "only main() knows the sandbox"
    if wanted == "client" and folder != "client":
        return "nothing includes the client"
    if (is_rule(source) or folder in ("sandbox", "net")) and ON_SCREEN.match(header):
        return "this code must run without a screen or a sound"
    if folder in FEATURES and wanted in FEATURES and wanted != folder and not is_rule(header):
        if wanted not in USES[folder]:
            return f"the target {folder} in src/CMakeLists.txt does not name {wanted}"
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
    for graph, what in ((includes, "headers include"), (USES, "views in src/CMakeLists.txt use")):
        try:
            TopologicalSorter(graph).prepare()
        except CycleError as cycle:
            problems.append(f"{what} each other: " + " <- ".join(cycle.args[1]))
    sys.exit("\n".join(problems) or None)


if __name__ == "__main__":
    main()
