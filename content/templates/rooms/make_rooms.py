#!/usr/bin/env python3
"""Writes the room templates of this folder: one per room type and width, each a furnished box with its work slots.

A room is a RoomBox (back wall, floor, ceiling and side walls, open to the front) with RoomProps standing inside it
and a RoomView whose slots are the places where dwellers work. Coordinates are the room's own: x from its left edge
(2 units a cell), y up from the cell's bottom (the boards are at 0.2), z back from the front (the back wall at 5).
Dwellers walk in at z 1.4 and work at z 2.6 to 3, in front of the furniture. Run it again after changing a table.
"""
from pathlib import Path

HERE = Path(__file__).resolve().parent

# Furniture of one three-cell stretch of a room: (picture, x, width, z). Wider rooms repeat it, mirrored every other
# stretch, so a merged room reads as one larger room rather than copies side by side.
FURNITURE = {
    "gold_production": [("prop_minecart", 1.2, 1.5, 4.2), ("prop_ore", 3.0, 1.0, 4.5), ("prop_coin_pile", 4.6, 1.2, 4.0),
                        ("prop_pickaxe", 5.5, 0.8, 4.6)],
    "gold_storage": [("prop_coin_pile", 1.2, 1.5, 4.1), ("prop_chest", 3.0, 1.2, 4.5), ("prop_ingots", 4.8, 1.1, 4.2)],
    "food_production": [("prop_oven", 1.3, 1.7, 4.5), ("prop_table", 3.4, 1.5, 4.0), ("prop_barrel", 5.1, 0.9, 4.4)],
    "food_storage": [("prop_sack", 1.0, 1.0, 4.3), ("prop_barrel", 2.4, 1.0, 4.5), ("prop_crate", 4.0, 1.2, 4.4),
                     ("prop_basket", 5.3, 0.8, 4.0)],
    "elixir_production": [("prop_cauldron", 1.5, 1.5, 4.2), ("prop_potion_shelf", 3.6, 1.6, 4.8),
                          ("prop_crystal_ball", 5.2, 0.7, 4.1)],
    "elixir_storage": [("prop_potion_shelf", 1.4, 1.7, 4.8), ("prop_barrel", 3.4, 1.0, 4.3), ("prop_crate", 4.9, 1.2, 4.5)],
    "lumber_production": [("prop_logs", 1.4, 1.8, 4.4), ("prop_chopping_stump", 3.4, 1.0, 4.0),
                          ("prop_axe", 4.6, 0.8, 4.7)],
    "lumber_storage": [("prop_logs", 1.5, 2.0, 4.5), ("prop_crate", 3.6, 1.2, 4.2), ("prop_logs", 5.0, 1.4, 4.0)],
    "iron_production": [("prop_anvil", 1.5, 1.3, 4.1), ("prop_ore", 3.4, 1.0, 4.6), ("prop_ingots", 4.9, 1.1, 4.3)],
    "iron_storage": [("prop_ingots", 1.3, 1.3, 4.3), ("prop_crate", 3.0, 1.2, 4.5), ("prop_ore", 4.7, 1.1, 4.2)],
    "strength_training": [("prop_dumbbell", 1.4, 1.3, 4.0), ("prop_weapon_rack", 3.4, 1.5, 4.8),
                          ("prop_dumbbell", 5.0, 1.0, 4.4)],
    "agility_training": [("prop_target", 1.4, 1.4, 4.7), ("prop_training_dummy", 3.4, 1.2, 4.3),
                         ("prop_banner", 5.2, 0.8, 4.9)],
    "intelligence_training": [("prop_bookshelf", 1.4, 1.7, 4.8), ("prop_table", 3.4, 1.5, 4.1), ("prop_book", 3.4, 0.5, 4.05),
                              ("prop_crystal_ball", 5.0, 0.7, 4.4)],
    "spirit_training": [("prop_runestone", 1.4, 1.3, 4.6), ("prop_crystal_ball", 3.2, 0.8, 4.2),
                        ("prop_plant", 5.0, 0.9, 4.5)],
    "vitality_training": [("prop_dumbbell", 1.3, 1.1, 4.2), ("prop_plant", 3.2, 1.0, 4.7), ("prop_barrel", 4.9, 0.9, 4.4)],
    "living_room": [("prop_bed", 1.5, 2.0, 4.3), ("prop_table", 3.9, 1.3, 4.0), ("prop_plant", 5.4, 0.8, 4.6)],
    "throne_room": [("prop_banner", 1.6, 0.9, 4.9), ("prop_throne", 6.0, 1.7, 4.5), ("prop_banner", 10.4, 0.9, 4.9),
                    ("prop_chest", 3.4, 1.0, 4.4), ("prop_plant", 8.8, 0.9, 4.5)],
    "barracks": [("prop_weapon_rack", 1.5, 1.6, 4.8), ("prop_training_dummy", 4.0, 1.2, 4.3), ("prop_shield", 6.2, 0.9, 4.9),
                 ("prop_banner", 8.0, 0.8, 4.9), ("prop_target", 10.2, 1.3, 4.7)],
    "clan_hall": [("prop_banner", 1.4, 0.9, 4.9), ("prop_table", 4.5, 2.0, 4.2), ("prop_shield", 7.2, 1.0, 4.9),
                  ("prop_chest", 9.4, 1.1, 4.4), ("prop_banner", 10.8, 0.9, 4.9)],
    "equipment_workshop": [("prop_anvil", 1.6, 1.3, 4.2), ("prop_weapon_rack", 4.2, 1.6, 4.8), ("prop_table", 7.2, 1.6, 4.1),
                           ("prop_chest", 9.8, 1.1, 4.5)],
    "rune_workshop": [("prop_runestone", 1.6, 1.3, 4.6), ("prop_bookshelf", 4.2, 1.7, 4.8), ("prop_table", 7.2, 1.5, 4.1),
                      ("prop_crystal_ball", 7.2, 0.6, 4.05), ("prop_runestone", 10.0, 1.0, 4.4)],
    "stair": [("prop_ladder", 1.0, 1.3, 2.3)],
}

# Things on the back wall: windows and torches, at (x, height) of a three-cell stretch.
WALL = {
    "living_room": [("prop_window", 3.0, 1.1, 2.3), ("prop_torch", 5.6, 0.45, 2.5)],
    "throne_room": [("prop_torch", 3.2, 0.45, 2.5), ("prop_window", 6.0, 1.1, 2.9), ("prop_torch", 8.8, 0.45, 2.5)],
    "stair": [("prop_torch", 0.4, 0.4, 2.6)],
}
DEFAULT_WALL = [("prop_torch", 3.0, 0.45, 2.6)]

# The work animation of a type's slots; the barracks' is the prefix of the weapon's drill.
ANIMATION = {
    "gold_production": "work_gold", "food_production": "work_food", "elixir_production": "work_elixir",
    "lumber_production": "work_lumber", "iron_production": "work_iron", "strength_training": "train_strength",
    "agility_training": "train_agility", "intelligence_training": "train_intelligence",
    "spirit_training": "train_spirit", "vitality_training": "train_vitality", "living_room": "sit",
    "throne_room": "work_throne", "barracks": "in_camp", "clan_hall": "work_clan",
    "equipment_workshop": "work_workshop", "rune_workshop": "work_workshop", "stair": "idle",
}
for storage in ("gold", "food", "elixir", "lumber", "iron"):
    ANIMATION[f"{storage}_storage"] = "work_storage"

# The behaviour each type carries, by component name. Types that have one add it here.
BEHAVIOUR = {"throne_room": "ThroneRoomComponent", "barracks": "BarracksRoomComponent"}

# How warm each room's light is (its wall's tint).
LIGHT = {"gold_production": "#fff1d0", "iron_production": "#ffe6c8", "throne_room": "#fff0d4", "living_room": "#fff2dc"}
DEFAULT_LIGHT = "#fff4e0"

WIDTHS = {name: [3, 6, 9] for name in FURNITURE}
for name in ("throne_room", "barracks", "clan_hall", "equipment_workshop", "rune_workshop"):
    WIDTHS[name] = [6]
WIDTHS["stair"] = [1]

TITLES = {"stair": "The stair: a ladder up the shaft behind the walkway."}


def slots(name, width):
    """(path, face) of each slot, in slot order."""
    units = width * 2
    if name == "stair":
        # Slot 0 is the climb: from the walkway into the shaft and up to the next floor's walkway.
        return [("1 0.2 2.1; 1 4.2 2.1", "Right")]
    if name == "living_room":
        # Couples: slot 2i on the left and 2i + 1 about one unit to its right, facing each other.
        pairs = []
        for left in [x + 0.9 for x in range(0, units, 3)]:
            pairs += [(left, "Right"), (left + 1.0, "Left")]
        return [(f"{x:g} 0.2 2.2; {x:g} 0.2 2.9", face) for x, face in pairs]
    if name == "barracks":
        # One drill place per level.
        return [(f"{x:g} 0.2 2.2; {x:g} 0.2 2.8", "Right") for x in (1.4, 3.6, 5.8, 8.0, 10.2)]
    if name in ("throne_room", "clan_hall", "equipment_workshop", "rune_workshop"):
        return [(f"{x:g} 0.2 2.2; {x:g} 0.2 2.8", face) for x, face in ((2.6, "Right"), (6.0, "Right"), (9.4, "Left"))]
    # Two workers a stretch of three cells.
    places = []
    for start in range(0, units, 6):
        places += [(start + 2.2, "Right"), (start + 4.4, "Left")]
    return [(f"{x:g} 0.2 2.2; {x:g} 0.2 2.8", face) for x, face in places]


def props(name, width):
    stretch = 6.0
    placed = []
    repeats = max(1, width // 3) if name not in WIDTHS or WIDTHS[name] != [6] else 1
    for index in range(repeats):
        mirrored = index % 2 == 1
        for picture, x, size, z in FURNITURE[name]:
            at = index * stretch + (stretch - x if mirrored else x)
            placed.append((picture, at, 0.2, z, size, mirrored))
        for picture, x, size, y in WALL.get(name, DEFAULT_WALL):
            at = index * stretch + (stretch - x if mirrored else x)
            placed.append((picture, at, y, 4.95, size, False))
    return placed


def camel(name):
    return "".join(part.capitalize() for part in name.split("_"))


def template(name, width):
    lines = ["<template>"]
    what = TITLES.get(name, f"The {name.replace('_', ' ')}, {width} cells wide: its box, furniture and work slots.")
    lines.append(f"  <!-- {what} Written by make_rooms.py. -->")
    lines.append(f'  <object name="{camel(name)}{width}">')
    lines.append('    <component type="RoomView">')
    for path, face in slots(name, width):
        lines.append(f'      <slot path="{path}" face="{face}" animation="{ANIMATION[name]}"/>')
    lines.append("    </component>")
    if name in BEHAVIOUR:
        lines.append(f'    <component type="{BEHAVIOUR[name]}"/>')
    lines.append(f'    <component type="RoomBox" width="{width}" wall="wall_{name}" light="{LIGHT.get(name, DEFAULT_LIGHT)}"/>')
    for index, (picture, x, y, z, size, flip) in enumerate(props(name, width)):
        flipped = ' flip="true"' if flip else ""
        lines.append(f'    <object name="{camel(picture[5:])}{index}" position="{x:g} {y:g} {z:g}">')
        lines.append(f'      <component type="RoomProp" sprite="{picture}" size="{size:g} 0"{flipped}/>')
        lines.append("    </object>")
    lines.append("  </object>")
    lines.append("</template>")
    return "\n".join(lines) + "\n"


def main():
    for name, widths in WIDTHS.items():
        for width in widths:
            (HERE / f"{name}_{width}.xml").write_text(template(name, width))


if __name__ == "__main__":
    main()
