#!/usr/bin/env python3
"""Writes missions.json, the mission ladder that the sandbox serves: three chapters of twelve missions, each chapter
on its own battle background (the mission backgrounds of sprite_settings.json, in order) and closed by a boss, who
may bring a card of the rarities named.

The opponents grow by a steady step a level, so that the three dwellers of a new castle win the ladder in order
while they train a little: the content test of the missions fights every level against such a squad. Monsters
carry no equipment, so no one heals and every battle ends. Ids are the level times 100 plus the place in the
squad, the boss 99: unique on their side, well within 30 bits. Run it again after changing a table.
"""
import json
from pathlib import Path

HERE = Path(__file__).resolve().parent

LEVELS_PER_CHAPTER = 12
# The kinds of each chapter's monsters, by the animation table's names: the forest's beasts, the cave's dead, the
# pass's stone folk. The boss is the chapter's last kind.
CHAPTERS = [
    {"kinds": [4, 5, 6], "boss": 6},    # imp, wolf, manis
    {"kinds": [3, 7, 8], "boss": 8},    # zombie, skeleton, mummy
    {"kinds": [9, 10, 7], "boss": 10},  # stone, centaur, skeleton
]
STRENGTH, AGILITY, VITALITY = 1, 2, 5
GOLD, FOOD, DIAMOND = 1, 2, 6
RESOURCE_REWARD, CARD_REWARD, TROPHY_REWARD = 1, 5, 6
# The rarities of the card that a chapter's boss may bring; the server draws the card when the battle starts.
BOSS_CARD_RARITIES = [[1, 2], [2, 3], [3, 4, 5]]


def stats(strength, agility, vitality):
    return [{"type": STRENGTH, "value": strength}, {"type": AGILITY, "value": agility},
            {"type": VITALITY, "value": vitality}]


def squad_power(level):
    """About the fighting power of the reference squad: a new castle's three dwellers with (level - 1) // 3 sessions
    of training on each stat."""
    trained = (level - 1) // 3
    return 1269 + 610 * trained + 66 * trained * trained


def stat_for(power):
    """The attack stat p of a monster of about this fighting power: one with vitality 2p + 2 has about 20p(p + 1)."""
    p = 1
    while 20 * (p + 1) * (p + 2) <= power:
        p += 1
    return p


def monster(unit_id, kind, power, stars):
    p = stat_for(power)
    return {"id": unit_id, "name": "", "type": kind, "baseStat": stats(p, p, 2 * p + 2), "stars": stars}


def mission(level):
    chapter = (level - 1) // LEVELS_PER_CHAPTER
    step = (level - 1) % LEVELS_PER_CHAPTER
    table = CHAPTERS[chapter]
    count = min(1 + step // 4 + chapter, 3)
    stars = 1 + chapter
    boss = step == LEVELS_PER_CHAPTER - 1
    # The opponents' share of the squad's power rises through each chapter; a boss fight is the hardest of its
    # chapter, with the boss worth the rest together.
    share = 0.3 + 0.3 * step / (LEVELS_PER_CHAPTER - 1)
    total = share * squad_power(level)
    each = total / (2 * count) if boss else total / count
    monsters = [monster(level * 100 + i + 1, table["kinds"][(i + step) % len(table["kinds"])], each, stars)
                for i in range(count)]
    entry = {"level": level, "monsters": monsters}
    rewards = [{"rewardType": RESOURCE_REWARD, "resourceReward": {"type": GOLD, "amount": 100 + 50 * level}},
               {"rewardType": RESOURCE_REWARD, "resourceReward": {"type": FOOD, "amount": 80 + 40 * level}}]
    if boss:
        entry["boss"] = dict(monster(level * 100 + 99, table["boss"], total / 2, stars + 1))
        rewards.append({"rewardType": RESOURCE_REWARD, "resourceReward": {"type": DIAMOND, "amount": 5 + 5 * chapter}})
        rewards.append({"rewardType": TROPHY_REWARD, "trophies": 10 * (chapter + 1)})
        rewards.append({"rewardType": CARD_REWARD,
                        "cardRewardPreview": {"amount": 1, "rarity": BOSS_CARD_RARITIES[chapter]}})
    entry["rewards"] = rewards
    # The first mission is free, so that a new player can always try one.
    if level > 1:
        entry["costs"] = [{"type": FOOD, "amount": 20 + 10 * level}]
    return entry


def main():
    total = LEVELS_PER_CHAPTER * len(CHAPTERS)
    ladder = {"totalLevel": total, "dataList": [mission(level) for level in range(1, total + 1)]}
    (HERE / "missions.json").write_text(json.dumps(ladder, indent=1) + "\n")


if __name__ == "__main__":
    main()
