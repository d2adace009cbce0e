#!/usr/bin/env python3
"""Writes a portrait for each monster beside the other portraits (../portrait_<monster>.svg): the monster's own head
picture, the one its skeleton wears, on the round backdrop of the dwellers' portraits, tinted for an opponent.

Run it from anywhere after changing a monster's head; it rewrites the eight portraits.
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..')
MONSTERS = ['monster_zombie', 'imp', 'wolf', 'manis', 'skeleton', 'mummy', 'stone', 'centaur']

# The head fills this much of the 96-unit portrait, centred a little above the middle.
HEAD_SPAN = 64.0
HEAD_CENTRE = (48.0, 50.0)

TEMPLATE = '''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96" width="96" height="96">
  <!-- The {name}: its head on a round backdrop. Written by monsters/make_portraits.py from {name}_head.svg. -->
  <defs>
    <linearGradient id="back" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0%" stop-color="#e9b3a8"/>
      <stop offset="100%" stop-color="#b0574d"/>
    </linearGradient>
{defs}
  </defs>
  <circle cx="48" cy="48" r="44" fill="url(#back)" stroke="#2b1d1a" stroke-width="3"/>
  <g transform="translate({x:.2f} {y:.2f}) scale({scale:.4f})">
{body}
  </g>
</svg>
'''


def portrait(name):
    head = open(os.path.join(HERE, name + '_head.svg')).read()
    width, height = (float(v) for v in re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', head).groups())
    # The head's gradients are renamed, so that they cannot meet the backdrop's.
    head = re.sub(r'id="([^"]+)"', r'id="head_\1"', head)
    head = re.sub(r'url\(#([^)]+)\)', r'url(#head_\1)', head)
    defs = re.search(r'<defs>(.*?)</defs>', head, re.S)
    inner = re.search(r'</defs>(.*)</svg>', head, re.S) if defs else re.search(r'<svg[^>]*>(.*)</svg>', head, re.S)
    body = re.sub(r'<!--.*?-->', '', inner.group(1), flags=re.S).strip('\n')
    scale = HEAD_SPAN / max(width, height)
    return TEMPLATE.format(name=name.replace('_', ' '), defs=defs.group(1).strip('\n') if defs else '',
                           body=body, scale=scale, x=HEAD_CENTRE[0] - width * scale / 2,
                           y=HEAD_CENTRE[1] - height * scale / 2)


for monster in MONSTERS:
    with open(os.path.join(OUT, 'portrait_' + monster + '.svg'), 'w') as out:
        out.write(portrait(monster))
