#!/usr/bin/env python3
"""Writes mission_scene.xml, the mission map: three chapter panels of the map side by side in a scroll view that
moves sideways, and one button per level standing on the trail that the panels draw, with the back button over them.

The buttons' places follow the trail of content/art/bg_mission_map_*.svg: in each panel of 1600 x 720 the twelve
levels of a chapter stand at x 80 + 120 i, on a wave about the middle. A button's anchored x is its place on the
whole map. The buttons hang from a container whose middle is 360 units from the map's left edge, so that the map,
scrolled to a button's own x, shows that button a little left of the middle of the screen. Run it again after
changing the numbers here or the trail of the pictures.
"""
import math
from pathlib import Path

HERE = Path(__file__).resolve().parent
CHAPTERS = ["forest", "cave", "pass"]
PER_CHAPTER = 12
PANEL = 1600
LOOKS = [("_disabledMissionIcon", "locked"), ("_enabledMissionIcon", "next"), ("_todayPlayMissionIcon", "again"),
         ("_passedMissionIcon", "done")]


def place(level):
    chapter, i = divmod(level - 1, PER_CHAPTER)
    return PANEL * chapter + 80 + 120 * i, -20 + 150 * math.sin(0.95 * i + 0.6)


def button(level):
    x, y = place(level)
    normal = " ".join(f'{field}="{look.capitalize()}"' for field, look in LOOKS)
    boss = " ".join(f'{field.replace("Mission", "BossMission")}="Boss{look.capitalize()}"' for field, look in LOOKS)
    images = []
    for _, look in LOOKS:
        images.append(f'''        <object name="{look.capitalize()}" active="false">
          <component type="Rect" size="96 96"/>
          <component type="Image" sprite="mission_level_{look}" raycastTarget="true"/>
        </object>''')
        images.append(f'''        <object name="Boss{look.capitalize()}" active="false">
          <component type="Rect" size="112 112" position="0 6"/>
          <component type="Image" sprite="mission_boss_{look}" raycastTarget="true"/>
        </object>''')
    return f'''      <object name="Mission{level}">
        <component type="Rect" anchorMin="0 0.5" anchorMax="0 0.5" size="96 96" position="{x:.0f} {y:.0f}"/>
        <component type="Button" clickSound="click_1"/>
        <component type="MissionScript" missionLevelText="Number" {normal} {boss}/>
{chr(10).join(images)}
        <object name="Number">
          <component type="Rect" size="80 44" position="0 4"/>
          <component type="Label" font="@body" text="" fontSize="26" color="@textWhite" align="Centre" outline="3" outlineColor="@outlineDark" shrinkToFit="true" minimumSize="14"/>
          <component type="LocalizedLabel"/>
        </object>
      </object>'''


def main():
    panels = "\n".join(f'''          <object name="{name.capitalize()}">
            <component type="Rect" anchorMin="0 0.5" anchorMax="0 0.5" pivot="0 0.5" size="{PANEL} 720" position="{PANEL * i} 0"/>
            <component type="Image" sprite="bg_mission_map_{name}" raycastTarget="false"/>
          </object>''' for i, name in enumerate(CHAPTERS))
    buttons = "\n".join(button(level) for level in range(1, PER_CHAPTER * len(CHAPTERS) + 1))
    buttons = "\n".join("      " + line if line else line for line in buttons.split("\n"))
    xml = f'''<template>
  <!-- The mission map, written by make_mission_scene.py: the chapters' panels side by side, scrolled sideways, one
       button per level on the trail, and the way back to the world map. -->
  <object name="MissionScene" layer="5">
    <component type="Rect"/>
    <component type="Canvas"/>
    <component type="MissionController" backButton="Back" missionContainer="Map/Viewport/Content/Missions" _backgroundScrollContent="Map/Viewport/Content"/>
    <object name="Map">
      <component type="Rect" stretch="true"/>
      <component type="ScrollView" content="Viewport/Content" viewport="Viewport" horizontal="true" vertical="false"/>
      <object name="Viewport">
        <component type="Rect" stretch="true"/>
        <component type="Image" color="#2b1d1a"/>
        <component type="RectMask"/>
        <object name="Content">
          <component type="Rect" size="{PANEL * len(CHAPTERS)} 720"/>
{panels}
          <object name="Missions">
            <component type="Rect" anchorMin="0 0.5" anchorMax="0 0.5" size="720 720" position="360 0"/>
{buttons}
          </object>
        </object>
      </object>
    </object>
    <object name="Back">
      <component type="Rect" anchorMin="0 1" anchorMax="0 1" pivot="0 1" size="96 96" position="24 -24"/>
      <component type="Image" sprite="button_cream" kind="Sliced"/>
      <component type="Button" pressedSprite="button_cream_pressed" clickSound="click_1"/>
      <object name="Icon">
        <component type="Rect" stretch="true" size="-28 -28" position="0 3"/>
        <component type="Image" sprite="icon_back" preserveAspect="true" raycastTarget="false"/>
      </object>
    </object>
  </object>
</template>
'''
    (HERE / "mission_scene.xml").write_text(xml)


if __name__ == "__main__":
    main()
