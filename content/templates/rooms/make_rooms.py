#!/usr/bin/env python3
"""Writes the room templates of this folder: one per room type and width, each a furnished box with its work slots.

A room is a RoomBox (back wall, floor, ceiling and side walls, open to the front) with RoomProps standing inside it
and a RoomView whose slots are the places where dwellers work. Coordinates are the room's own: x from its left edge
(2 units a cell), y up from the cell's bottom (the boards are at 0.2), z back from the front (the back wall at 2.9).
Dwellers walk in at z 1.4 and work at z 1.9 to 2.4, in front of the furniture. Run it again after changing a table.
"""
from pathlib import Path

HERE = Path(__file__).resolve().parent

# Furniture of one three-cell stretch of a room: (picture, x, width, z). Wider rooms repeat it, mirrored every other
# stretch, so a merged room reads as one larger room rather than copies side by side.
FURNITURE = {
    "gold_production": [("prop_ore", 3.0, 1.0, 4.5), ("prop_pickaxe", 5.3, 0.8, 4.6)],
    "gold_storage": [("prop_chest", 1.5, 1.2, 4.5), ("prop_ingots", 3.0, 1.0, 4.2)],
    "food_production": [("prop_oven", 1.45, 1.7, 4.5), ("prop_table", 3.4, 1.5, 4.0), ("prop_barrel", 5.1, 0.9, 4.4)],
    "food_storage": [("prop_barrel", 1.2, 1.0, 4.5), ("prop_crate", 2.7, 1.2, 4.4), ("prop_basket", 5.4, 0.7, 4.0)],
    "elixir_production": [("prop_cauldron", 1.5, 1.5, 4.2), ("prop_potion_shelf", 3.6, 1.6, 4.8),
                          ("prop_crystal_ball", 5.2, 0.7, 4.1)],
    "elixir_storage": [("prop_potion_shelf", 1.4, 1.7, 4.8), ("prop_crate", 3.2, 1.1, 4.5)],
    "lumber_production": [("prop_logs", 1.4, 1.8, 4.4), ("prop_chopping_stump", 3.4, 1.0, 4.0),
                          ("prop_axe", 4.6, 0.8, 4.7)],
    "lumber_storage": [("prop_crate", 1.4, 1.2, 4.2), ("prop_axe", 2.8, 0.8, 4.6)],
    "iron_production": [("prop_ingots", 5.2, 0.9, 4.1)],
    "iron_storage": [("prop_crate", 1.4, 1.2, 4.5), ("prop_ore", 3.0, 1.0, 4.2)],
    "strength_training": [("prop_dumbbell", 1.0, 1.0, 4.0), ("prop_weapon_rack", 3.1, 1.3, 4.8),
                          ("prop_dumbbell", 5.1, 0.8, 4.4)],
    "agility_training": [("prop_training_dummy", 3.6, 1.2, 4.3),
                         ("prop_banner", 5.2, 0.8, 4.9)],
    "intelligence_training": [("prop_bookshelf", 1.4, 1.7, 4.8), ("prop_table", 3.4, 1.5, 4.1), ("prop_book", 3.4, 0.5, 4.05),
                              ("prop_crystal_ball", 5.0, 0.7, 4.4)],
    "spirit_training": [("prop_runestone", 1.4, 1.3, 4.6), ("prop_crystal_ball", 3.2, 0.8, 4.2),
                        ("prop_plant", 5.0, 0.9, 4.5)],
    "vitality_training": [("prop_dumbbell", 1.3, 1.1, 4.2), ("prop_plant", 3.2, 1.0, 4.7), ("prop_barrel", 4.9, 0.9, 4.4)],
    "living_room": [("prop_bed", 1.6, 2.0, 4.3), ("prop_table", 4.0, 1.3, 4.0), ("prop_plant", 5.35, 0.8, 4.6)],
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
    "stair": [("prop_ladder", 1.0, 1.0, 2.3)],
}

# Things on the back wall: windows and torches, at (x, height) of a three-cell stretch.
WALL = {
    "living_room": [("prop_window", 3.0, 1.4, 2.1), ("prop_torch", 4.9, 0.9, 2.2)],
    "throne_room": [("prop_torch", 3.2, 0.9, 2.2), ("prop_window", 6.0, 1.0, 2.55), ("prop_torch", 8.8, 0.9, 2.2)],
    "stair": [("prop_torch", 0.28, 0.4, 2.6)],
    # Beside the rack, whose blades reach up to where a torch would hang in the middle.
    "strength_training": [("prop_torch", 5.1, 0.9, 2.2)],
}
DEFAULT_WALL = [("prop_torch", 3.0, 0.9, 2.2)]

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

# What moves in a room, on its first stretch: components on the room and the objects they drive.
HEAP = {"gold": "prop_coin_pile", "food": "prop_sack", "elixir": "prop_barrel", "lumber": "prop_logs",
        "iron": "prop_ingots"}


def heap(resource):
    picture = HEAP[resource]
    return ([f'<component type="ShowMoneyHeap" little="HeapLittle" big="HeapBig" bigger="HeapBigger" '
             f'resourceType="{resource.capitalize()}"/>'],
            [("HeapLittle", f"4.6 0.2 {depth(4.2)}", f'<component type="RoomProp" sprite="{picture}" size="0.8 0"/>'),
             ("HeapBig", f"4.6 0.2 {depth(4.2)}", f'<component type="RoomProp" sprite="{picture}" size="1.3 0"/>'),
             ("HeapBigger", f"4.6 0.2 {depth(4.2)}", f'<component type="RoomProp" sprite="{picture}" size="1.8 0"/>')])


def lamp(name, at, size, picture, shown=True):
    """A lamp or screen of a machine on the wall. Its picture holds its light around it: the lamp itself fills the
    middle half of `size`."""
    return (name, at, f'<component type="RoomProp" sprite="{picture}" size="{size} 0" pivot="0.5 0.5"/>', shown)


def mine():
    wall = BACK_WALL - 0.05
    components = ['<component type="MineRoomController" littleGear="LittleGear" biggerGear="BigGear" chisel="Chisel" '
                  'ores="Ore1,Ore2,Ore3" darkBigRedLamp="BigLampDark" lightBigRedLamp="BigLampLight" '
                  'darkScreens="ScreenDark1,ScreenDark2" lightScreens="ScreenLight1,ScreenLight2" '
                  'darkLittleLamps="LampDark1,LampDark2" lightLittleLamps="LampLight1,LampLight2" chains="Chain" '
                  'Speed="0 0 -70"/>']
    objects = [
        ("BigGear", f"1.2 1.7 {wall}", '<component type="RoomProp" sprite="prop_gear" size="1.4 0" pivot="0.5 0.5"/>'),
        ("LittleGear", f"2.3 2.5 {wall - 0.01:g}",
         '<component type="RoomProp" sprite="prop_gear" size="0.8 0" pivot="0.5 0.5"/>'),
        ("Chain", f"1.2 2.55 {wall - 0.02:g}", '<component type="ScrollingStrip" picture="texture_chain" size="1.1 0.16" '
                                            'tile="0.4"/>'),
        ("Chisel", f"3.5 0.2 {depth(4.0) - 0.5:g}", '<component type="RoomProp" sprite="prop_pickaxe" size="0.9 0"/>'),
    ]
    for index, colour in enumerate(("#c9ccd0", "#e0a060", "#9fd8ff"), start=1):
        objects.append((f"Ore{index}", f"3.6 0.2 {depth(4.4)}",
                        f'<component type="RoomProp" sprite="prop_ore" size="1.1 0" colour="{colour}"/>'))
    objects += [lamp("BigLampDark", f"5.0 2.95 {wall}", 0.9, "fx_lamp_dark"),
                lamp("BigLampLight", f"5.0 2.95 {wall - 0.01:g}", 0.9, "fx_lamp_red")]
    for index, x in enumerate((4.55, 5.45), start=1):
        objects += [lamp(f"ScreenDark{index}", f"{x} 1.85 {wall}", 0.8, "fx_screen_dark"),
                    lamp(f"ScreenLight{index}", f"{x} 1.85 {wall - 0.01:g}", 0.8, "fx_screen_light")]
    for index, x in enumerate((4.3, 5.7), start=1):
        objects += [lamp(f"LampDark{index}", f"{x} 2.45 {wall}", 0.44, "fx_lamp_dark"),
                    lamp(f"LampLight{index}", f"{x} 2.45 {wall - 0.01:g}", 0.44, "fx_lamp_yellow")]
    return components, objects


def gold_cart():
    wall = BACK_WALL - 0.05
    components = ['<component type="GoldProductionLevel1Controller" goldPile="GoldPile" goldPiece="Cart/Gold" '
                  'redLight="RedLight" greenLight="GreenLight"/>',
                  '<component type="PropAnimator" controller="gold_mine_cart"/>']
    objects = [
        ("Cart", f"{CART_HOME} 0.2 {depth(4.3)}", '<component type="RoomProp" sprite="prop_minecart" size="1.5 0"/>\n'
                                         '      <object name="Gold" position="0 0.62 -0.01">\n'
                                         '        <component type="RoomProp" sprite="prop_coin_pile" size="0.9 0"/>\n'
                                         '      </object>'),
        ("GoldPile", f"4.4 0.2 {depth(4.1)}", '<component type="RoomProp" sprite="prop_coin_pile" size="1.3 0"/>'),
        # The cart's signal: red while it is emptied, green once it is full again. The unlit lamps stand behind, so
        # a lamp that is off still shows; the cart sets off full.
        lamp("RedLamp", f"0.7 2.9 {wall}", 0.6, "fx_lamp_dark"),
        lamp("GreenLamp", f"1.12 2.9 {wall}", 0.6, "fx_lamp_dark"),
        lamp("RedLight", f"0.7 2.9 {wall - 0.01:g}", 0.6, "fx_lamp_red", shown=False),
        lamp("GreenLight", f"1.12 2.9 {wall - 0.01:g}", 0.6, "fx_lamp_green"),
    ]
    return components, objects


def wheel():
    return [], [("Wheel", f"1.5 1.45 {depth(4.6)}",
                 '<component type="RoomProp" sprite="prop_wheel" size="2.3 0" pivot="0.5 0.5"/>\n'
                 '      <component type="WheelRotation" Speed="0 0 -120"/>')]


DECORATIONS = {"gold_production": gold_cart, "iron_production": mine, "agility_training": wheel}
for resource in HEAP:
    DECORATIONS[f"{resource}_storage"] = lambda resource=resource: heap(resource)

# The behaviour each type carries, by component name. Types that have one add it here.
BEHAVIOUR = {"throne_room": "ThroneRoomComponent", "barracks": "BarracksRoomComponent"}
for produce in ("gold", "food", "elixir", "lumber", "iron"):
    BEHAVIOUR[f"{produce}_production"] = "ResourceRoomComponent"
BEHAVIOUR["living_room"] = "LivingRoomComponent"
for stat in ("strength", "agility", "intelligence", "spirit", "vitality"):
    BEHAVIOUR[f"{stat}_training"] = "TrainingRoomComponent"
BEHAVIOUR["equipment_workshop"] = "EquipmentWorkshopRoomComponet"

# How warm each room's light is (its wall's tint).
LIGHT = {"gold_production": "#fff1d0", "iron_production": "#ffe6c8", "throne_room": "#fff0d4", "living_room": "#fff2dc"}
DEFAULT_LIGHT = "#fff4e0"

# Rooms that look grander once upgraded: (type, level) to what that look adds to the first stretch. A room wears the
# first look listed at its level less one or above, so a look listed at level n, after the first look at level 1,
# is worn from level n + 1 on; the last look of a type serves every level above its own too.
LEVEL_FURNITURE = {
    ("throne_room", 2): [("prop_banner", 4.4, 0.9, 4.9), ("prop_banner", 7.6, 0.9, 4.9), ("prop_coin_pile", 10.8, 1.0, 4.2),
                         ("prop_chest", 1.0, 1.0, 4.3)],
    ("gold_production", 2): [("prop_coin_pile", 5.2, 0.9, 4.0)],
}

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
        # Couples: slot 2i on the left and 2i + 1 a little over a unit to its right, facing each other, near
        # enough to hold hands.
        pairs = []
        for left in [x + 0.9 for x in range(0, units, 3)]:
            pairs += [(left, "Right"), (left + 1.2, "Left")]
        return [(f"{x:g} 0.2 1.9; {x:g} 0.2 2.4", face) for x, face in pairs]
    if name == "barracks":
        # One drill place per level.
        return [(f"{x:g} 0.2 1.9; {x:g} 0.2 2.35", "Right") for x in (1.4, 3.6, 5.8, 8.0, 10.2)]
    if name in ("throne_room", "clan_hall", "equipment_workshop", "rune_workshop"):
        return [(f"{x:g} 0.2 1.9; {x:g} 0.2 2.35", face) for x, face in ((2.6, "Right"), (6.0, "Right"), (9.4, "Left"))]
    # Two workers a stretch of three cells.
    places = []
    for start in range(0, units, 6):
        places += [(start + 2.2, "Right"), (start + 4.4, "Left")]
    return [(f"{x:g} 0.2 1.9; {x:g} 0.2 2.35", face) for x, face in places]


BACK_WALL = 2.9
# The side walls stand this far inside the room's edges, and the ceiling this high: what a room holds stays between.
SIDE_WALL = 0.04
CEILING = 4.0
GLOW_SIZE = 2.2


def torch_glow(x, y, torch, units):
    """(x, lower edge, size) of a torch's warm light on the wall: round its flame, which burns three quarters up the
    torch's picture, as near to it as the side walls and the ceiling let it be."""
    size = round(min(GLOW_SIZE, units - 2 * SIDE_WALL - 0.02), 2)
    reach = SIDE_WALL + 0.01 + size / 2
    middle = min(y + torch * 0.75, CEILING - 0.05 - size / 2)
    return round(min(max(x, reach), units - reach), 2), round(middle - size / 2, 2), size


# Where the gold mine's cart stands full; gold_mine_cart.xml rolls it to the side wall and back.
CART_HOME = 1.5
# The tables' widths, grown to stand beside the dwellers, who reach about two thirds of a room's height: a dweller
# fits in the bed and the throne stands as tall as one.
FURNITURE_SCALE = 1.5


def depth(z):
    """The tables' depths, 4 (front of the furniture) to 4.9 (against the wall), in the room's depth."""
    return round(2.45 + (z - 4.0) * 0.4, 3)


def props(name, width, level=1):
    stretch = 6.0
    placed = []
    for picture, x, size, z in LEVEL_FURNITURE.get((name, level), []):
        placed.append((picture, x, 0.2, depth(z), round(size * FURNITURE_SCALE, 2), False))
    repeats = max(1, width // 3) if name not in WIDTHS or WIDTHS[name] != [6] else 1
    for index in range(repeats):
        mirrored = index % 2 == 1
        for picture, x, size, z in FURNITURE[name]:
            at = index * stretch + (stretch - x if mirrored else x)
            grown = size if name == "stair" else round(size * FURNITURE_SCALE, 2)
            placed.append((picture, at, 0.2, z if name == "stair" else depth(z), grown, mirrored))
        for picture, x, size, y in WALL.get(name, DEFAULT_WALL):
            at = index * stretch + (stretch - x if mirrored else x)
            placed.append((picture, at, y, BACK_WALL - 0.05, size, False))
            if picture == "prop_torch":
                glow_x, bottom, glow = torch_glow(at, y, size, width * 2)
                placed.append(("fx_glow", glow_x, bottom, BACK_WALL - 0.02, glow, False))
    return placed


def camel(name):
    return "".join(part.capitalize() for part in name.split("_"))


def template(name, width, level=1):
    lines = ["<template>"]
    what = TITLES.get(name, f"The {name.replace('_', ' ')}, {width} cells wide: its box, furniture and work slots.")
    if level > 1:
        what += f" As it looks from level {level + 1} on."
    lines.append(f"  <!-- {what} Written by make_rooms.py. -->")
    lines.append(f'  <object name="{camel(name)}{width}">')
    lines.append('    <component type="RoomView">')
    for path, face in slots(name, width):
        lines.append(f'      <slot path="{path}" face="{face}" animation="{ANIMATION[name]}"/>')
    lines.append("    </component>")
    if name in BEHAVIOUR:
        lines.append(f'    <component type="{BEHAVIOUR[name]}"/>')
    lines.append(f'    <component type="RoomBox" width="{width}" wall="wall_{name}" light="{LIGHT.get(name, DEFAULT_LIGHT)}"/>')
    components, moving = DECORATIONS[name]() if name in DECORATIONS else ([], [])
    lines += [f"    {component}" for component in components]
    for object_name, at, body, *shown in moving:
        active = ' active="false"' if shown and not shown[0] else ""
        lines.append(f'    <object name="{object_name}" position="{at}"{active}>')
        lines.append(f"      {body}")
        lines.append("    </object>")
    for index, (picture, x, y, z, size, flip) in enumerate(props(name, width, level)):
        flipped = ' flip="true"' if flip else ""
        lines.append(f'    <object name="{camel(picture.split("_", 1)[1])}{index}" position="{x:g} {y:g} {z:g}">')
        glow = ' colour="#ffd58a80"' if picture == "fx_glow" else ""
        lines.append(f'      <component type="RoomProp" sprite="{picture}" size="{size:g} 0"{flipped}{glow}/>')
        if picture == "fx_glow":
            lines.append('      <component type="LightFlick" intensityMin="0.3" intensityMax="0.6" speed="0.6"/>')
        lines.append("    </object>")
    lines.append("  </object>")
    lines.append("</template>")
    return "\n".join(lines) + "\n"


def main():
    for name, widths in WIDTHS.items():
        for width in widths:
            (HERE / f"{name}_{width}.xml").write_text(template(name, width))
            for (grand, level) in LEVEL_FURNITURE:
                if grand == name:
                    (HERE / f"{name}_{width}_l{level}.xml").write_text(template(name, width, level))


if __name__ == "__main__":
    main()
