#!/usr/bin/env python3
"""Writes the figures' skeleton files from the art's tables and a small library of motions.

Run it from anywhere after changing a motion, a skin or the battle's timing table; it rewrites every .skeleton file
beside it.
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = HERE
ART = os.path.join(HERE, '..', 'art')
BATTLE_TIMES = os.path.join(HERE, '..', 'battle', 'animations.txt')


def read_table(readme):
    parts = {}
    for line in open(readme):
        m = re.match(r'\| `([a-z0-9_]+)\.svg` \| ([\d.]+) x ([\d.]+) \| ([\d.]+), ([\d.]+) \|', line)
        if m:
            name, w, h, px, py = m.group(1), *map(float, m.groups()[1:])
            parts[name] = (w, h, px, py)
    return parts


DW = read_table(ART + '/dwellers/README.md')
MO = read_table(ART + '/monsters/README.md')


def f(v):
    s = ('%.4f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


class Figure:
    def __init__(self, images, table):
        self.images, self.table = images, table
        self.bones, self.slots, self.skins, self.anims = [], [], {}, []
        self.bone_rot = {}

    def bone(self, name, parent=None, x=0, y=0, rot=0, length=0, sx=1, sy=1):
        a = [f'name="{name}"']
        if parent: a.append(f'parent="{parent}"')
        if x: a.append(f'x="{f(x)}"')
        if y: a.append(f'y="{f(y)}"')
        if rot: a.append(f'rotation="{f(rot)}"')
        if sx != 1: a.append(f'scale-x="{f(sx)}"')
        if sy != 1: a.append(f'scale-y="{f(sy)}"')
        if length: a.append(f'length="{f(length)}"')
        self.bones.append('  <bone ' + ' '.join(a) + '/>')
        self.bone_rot[name] = (self.bone_rot.get(parent, 0) if parent else 0) + rot

    def slot(self, name, bone, attachment=None, colour=None):
        a = [f'name="{name}"', f'bone="{bone}"']
        if attachment: a.append(f'attachment="{attachment}"')
        if colour: a.append(f'colour="{colour}"')
        self.slots.append((name, bone, '  <slot ' + ' '.join(a) + '/>'))

    def bone_of(self, slot):
        return next(b for s, b, _ in self.slots if s == slot)

    def attach(self, skin, slot, picture, name=None, folder=''):
        """Puts a picture on a slot upright, its pivot on the slot bone's origin."""
        w, h, px, py = (DW if folder else self.table)[picture]
        rot = -self.bone_rot[self.bone_of(slot)]
        rot = (rot + 180) % 360 - 180
        a = [f'slot="{slot}"', f'name="{name or slot}"', f'image="{folder}{picture}.svg"']
        if rot: a.append(f'rotation="{f(rot)}"')
        a.append(f'pivot-x="{f(px / w)}" pivot-y="{f(1 - py / h)}"')
        self.skins.setdefault(skin, []).append('    <attachment ' + ' '.join(a) + '/>')

    def weapon(self, skin, picture, folder=''):
        """A weapon in the fist: a bow stands upright, the others point forward and down from the hanging arm."""
        w, h, px, py = (DW if folder else self.table)[picture]
        turn = 90 if picture.endswith('bow') else -45
        a = [f'slot="weapon"', f'name="weapon"', f'image="{folder}{picture}.svg"', f'rotation="{turn}"',
             f'pivot-x="{f(px / w)}" pivot-y="{f(1 - py / h)}"']
        self.skins.setdefault(skin, []).append('    <attachment ' + ' '.join(a) + '/>')

    def animation(self, name, duration, tracks, events=(), slots=None):
        self.anims.append((name, duration, tracks, events, slots or {}))

    def write(self, path, comment):
        out = ['<?xml version="1.0" encoding="utf-8"?>', f'<!-- {comment} -->',
               f'<skeleton images="{self.images}" pixels-per-unit="100">']
        out += self.bones
        out += [s for _, _, s in self.slots]
        order = ['default'] + [k for k in self.skins if k != 'default']
        for k in order:
            out.append(f'  <skin name="{k}">')
            out += self.skins[k]
            out.append('  </skin>')
        for name, duration, tracks, events, slots in self.anims:
            out.append(f'  <animation name="{name}" duration="{f(duration)}">')
            for bone, keys in tracks.items():
                body = ''
                for kind, ks in keys.items():
                    for k in ks:
                        t = k[0]
                        stepped = ' curve="stepped"' if len(k) > 3 and k[3] else ''
                        if kind == 'rotate':
                            body += f'<rotate time="{f(t)}" angle="{f(k[1])}"{stepped}/>'
                        else:
                            body += f'<{kind} time="{f(t)}" x="{f(k[1])}" y="{f(k[2])}"{stepped}/>'
                out.append(f'    <bone name="{bone}">{body}</bone>')
            for slot, keys in slots.items():
                body = ''.join(f'<attachment time="{f(t)}" name="{n}"/>' for t, n in keys)
                out.append(f'    <slot name="{slot}">{body}</slot>')
            for t, n in events:
                out.append(f'    <event time="{f(t)}" name="{n}"/>')
            out.append('  </animation>')
        out.append('</skeleton>')
        open(path, 'w').write('\n'.join(out) + '\n')


# ---- motions -------------------------------------------------------------------------------------------------
# A motion is a dict bone -> {'rotate': [(t, angle)], 'translate': [(t, x, y)]} with t as a fraction of its length.
# Limb angles grow forward: a hanging arm or leg at +90 points ahead of the figure.


def loop(values):
    """Evenly spaced keys over one cycle that come back to the first value."""
    n = len(values)
    return [(i / n, v) for i, v in enumerate(values)] + [(1.0, values[0])]


def R(keys):
    return {'rotate': [(t, a) for t, a in keys]}


def T(keys):
    return {'translate': [(t, x, y) for t, x, y in keys]}


def merge(*parts):
    out = {}
    for p in parts:
        for bone, kinds in p.items():
            for kind, ks in kinds.items():
                out.setdefault(bone, {}).setdefault(kind, []).extend(ks)
    return out


def scaled(motion, duration, size):
    """Times to seconds, translations to the figure's size."""
    out = {}
    for bone, kinds in motion.items():
        for kind, ks in kinds.items():
            ks = sorted(ks, key=lambda k: k[0])
            conv = []
            for k in ks:
                if kind == 'rotate':
                    conv.append((k[0] * duration, k[1]) + tuple(k[2:]))
                else:
                    conv.append((k[0] * duration, k[1] * size, k[2] * size) + tuple(k[3:]))
            out.setdefault(bone, {})[kind] = conv
    return out


def limbs(side, thigh=None, knee=None, arm=None, elbow=None, hand=None):
    m = {}
    if thigh: m[f'upper_leg_{side}'] = R(thigh)
    if knee: m[f'lower_leg_{side}'] = R(knee)
    if arm: m[f'upper_arm_{side}'] = R(arm)
    if elbow: m[f'lower_arm_{side}'] = R(elbow)
    if hand: m[f'hand_{side}'] = R(hand)
    return m


def human_idle():
    return merge({'torso': R(loop([0, -1.5])), 'head': R(loop([0, 2.5])),
                  'root': T([(0, 0, 0), (0.5, 0, -0.006), (1, 0, 0)])},
                 limbs('front', arm=loop([3, 6]), elbow=loop([8, 12])),
                 limbs('back', arm=loop([-3, -1]), elbow=loop([8, 11])))


def human_walk(swing=26, knee=48, arm=22, bob=0.025, lean=-3):
    # Contact at 0 and 0.5: the legs spread and the hips lowest; passing at 0.25 and 0.75: one knee lifted.
    front_thigh = [(0, swing), (0.25, 2), (0.5, -swing), (0.75, 10), (1, swing)]
    front_knee = [(0, -4), (0.25, -10), (0.5, -6), (0.62, -knee), (0.8, -knee * 0.6), (1, -4)]
    back_thigh = [(0, -swing), (0.25, 10), (0.5, swing), (0.75, 2), (1, -swing)]
    back_knee = [(0, -6), (0.12, -knee), (0.3, -knee * 0.6), (0.5, -4), (0.75, -10), (1, -6)]
    return merge(limbs('front', thigh=front_thigh, knee=front_knee,
                       arm=[(0, -arm), (0.5, arm), (1, -arm)], elbow=[(0, 10), (0.5, 24), (1, 10)]),
                 limbs('back', thigh=back_thigh, knee=back_knee,
                       arm=[(0, arm), (0.5, -arm), (1, arm)], elbow=[(0, 24), (0.5, 10), (1, 24)]),
                 {'root': T([(0, 0, -bob), (0.25, 0, 0), (0.5, 0, -bob), (0.75, 0, 0), (1, 0, -bob)]),
                  'torso': R([(0, lean), (0.25, lean + 1.5), (0.5, lean), (0.75, lean + 1.5), (1, lean)]),
                  'head': R([(0, -lean), (1, -lean)])})


def human_run():
    m = human_walk(swing=38, knee=95, arm=40, bob=0.05, lean=-9)
    m['lower_arm_front'] = R([(0, 75), (0.5, 85), (1, 75)])
    m['lower_arm_back'] = R([(0, 85), (0.5, 75), (1, 85)])
    return m


def strike(raise_at, hit_at, up=160, down=55, lean=10):
    """An overhead blow with the front arm: raise, bring it down at the hit, recover."""
    r, h = raise_at, hit_at
    return merge(limbs('front', arm=[(0, 0), (r, up), (h, down), (h + 0.12, down - 10), (1, 0)],
                       elbow=[(0, 8), (r, 30), (h, 5), (1, 8)]),
                 limbs('back', arm=[(0, -5), (r, -25), (h, 30), (1, -5)], elbow=[(0, 10), (h, 40), (1, 10)]),
                 limbs('front', thigh=[(0, 0), (r, 8), (h, 28), (1, 0)], knee=[(0, 0), (h, -22), (1, 0)]),
                 limbs('back', thigh=[(0, 0), (h, -18), (1, 0)], knee=[(0, 0), (h, -8), (1, 0)]),
                 {'torso': R([(0, 0), (r, lean * 0.5), (h, -lean), (1, 0)]),
                  'head': R([(0, 0), (r, 4), (h, -4), (1, 0)]),
                  'root': T([(0, 0, 0), (r, -0.02, 0), (h, 0.06, -0.03), (1, 0, 0)])})


def shoot(draw_at, release_at):
    """The bow raised ahead, the string drawn to the cheek and let go."""
    d, rel = draw_at, release_at
    return merge(limbs('front', arm=[(0, 0), (d, 90), (rel, 92), (rel + 0.08, 96), (1, 0)],
                       elbow=[(0, 8), (d, 0), (1, 8)], hand=[(0, 0), (d, -90), (rel + 0.15, -90), (1, 0)]),
                 limbs('back', arm=[(0, 0), (d * 0.6, 95), (d, 80), (rel, 80), (rel + 0.06, 60), (1, 0)],
                       elbow=[(0, 10), (d * 0.6, 20), (d, 120), (rel, 125), (rel + 0.06, 40), (1, 10)]),
                 limbs('front', thigh=[(0, 0), (d, 12), (1, 0)]), limbs('back', thigh=[(0, 0), (d, -12), (1, 0)]),
                 {'torso': R([(0, 0), (d, 4), (rel, 4), (rel + 0.05, 7), (1, 0)]),
                  'head': R([(0, 0), (d, -4), (1, 0)])})


def spell(gather_at, release_at, high=150, thrust=85):
    """Both hands gather the power high and throw it ahead."""
    g, rel = gather_at, release_at
    arm = [(0, 0), (g, high), (rel, thrust), (rel + 0.15, thrust - 5), (1, 0)]
    return merge(limbs('front', arm=arm, elbow=[(0, 8), (g, 25), (rel, 0), (1, 8)]),
                 limbs('back', arm=[(t, a * 0.85) for t, a in arm], elbow=[(0, 10), (g, 35), (rel, 5), (1, 10)]),
                 limbs('front', thigh=[(0, 0), (rel, 18), (1, 0)], knee=[(0, 0), (rel, -12), (1, 0)]),
                 limbs('back', thigh=[(0, 0), (rel, -10), (1, 0)]),
                 {'torso': R([(0, 0), (g, 8), (rel, -8), (1, 0)]), 'head': R([(0, 0), (g, 8), (rel, -3), (1, 0)]),
                  'root': T([(0, 0, 0), (g, 0, 0.02), (rel, 0.02, -0.02), (1, 0, 0)])})


def human_die():
    # Struck: a stagger back, the knees give and the body falls on its back, where it stays.
    return merge({'root': {'rotate': [(0, 0), (0.25, 8), (0.55, 30), (0.85, 88), (1, 90)],
                           'translate': [(0, 0, 0), (0.25, -0.03, 0), (0.55, 0.1, -0.04), (0.85, 0.45, 0.22),
                                         (1, 0.5, 0.2)]},
                  'torso': R([(0, 0), (0.25, 10), (0.85, 4), (1, 0)]),
                  'head': R([(0, 0), (0.25, 14), (0.7, -10), (1, 6)])},
                 limbs('front', thigh=[(0, 0), (0.4, 30), (1, 12)], knee=[(0, 0), (0.4, -55), (1, -10)],
                       arm=[(0, 0), (0.25, 60), (0.85, 120), (1, 140)], elbow=[(0, 0), (0.25, 30), (1, 20)]),
                 limbs('back', thigh=[(0, 0), (0.4, 20), (1, 4)], knee=[(0, 0), (0.4, -40), (1, -4)],
                       arm=[(0, 0), (0.25, 50), (0.85, 110), (1, 150)], elbow=[(0, 0), (1, 25)]))


def human_stun():
    return merge({'torso': R(loop([4, -3, 5, -2])), 'head': R(loop([14, -8, 16, -10])),
                  'root': T([(0, 0, -0.02), (0.5, 0.01, -0.03), (1, 0, -0.02)])},
                 limbs('front', thigh=[(0, 6), (1, 6)], knee=[(0, -14), (1, -14)], arm=loop([-10, 8, -6]),
                       elbow=loop([20, 35])),
                 limbs('back', thigh=[(0, -4), (1, -4)], knee=[(0, -10), (1, -10)], arm=loop([12, -6, 8]),
                       elbow=loop([30, 15])))


def guard():
    """Ready to fight: knees soft, the weapon arm forward, a small bounce."""
    return merge({'root': T([(0, 0, -0.02), (0.5, 0, -0.035), (1, 0, -0.02)]), 'torso': R(loop([-4, -6])),
                  'head': R(loop([4, 5]))},
                 limbs('front', thigh=[(0, 18), (1, 18)], knee=[(0, -24), (1, -24)], arm=loop([38, 44]),
                       elbow=loop([40, 48])),
                 limbs('back', thigh=[(0, -14), (1, -14)], knee=[(0, -12), (1, -12)], arm=loop([20, 26]),
                       elbow=loop([55, 62])))


def cheer():
    return merge(limbs('front', arm=[(0, 0), (0.2, 170), (0.45, 150), (0.7, 172), (1, 0)],
                       elbow=[(0, 8), (0.2, 10), (0.45, 40), (0.7, 5), (1, 8)]),
                 limbs('back', arm=[(0, 0), (0.2, 165), (0.45, 145), (0.7, 168), (1, 0)],
                       elbow=[(0, 8), (0.2, 12), (0.45, 42), (0.7, 8), (1, 8)]),
                 limbs('front', thigh=[(0, 0), (0.1, 25), (0.3, 0), (1, 0)], knee=[(0, 0), (0.1, -40), (0.3, 0), (1, 0)]),
                 limbs('back', thigh=[(0, 0), (0.1, 15), (0.3, 0), (1, 0)], knee=[(0, 0), (0.1, -35), (0.3, 0), (1, 0)]),
                 {'root': T([(0, 0, 0), (0.1, 0, -0.04), (0.22, 0, 0.1), (0.34, 0, 0), (1, 0, 0)]),
                  'head': R([(0, 0), (0.22, 12), (0.6, 8), (1, 0)])})


def dance():
    return merge({'root': T(loop_xy([(0, -0.02), (0.03, -0.04), (0, -0.02), (-0.03, -0.04)])),
                  'torso': R(loop([4, -2, -4, 2])), 'head': R(loop([-6, 4, 6, -4]))},
                 limbs('front', thigh=loop([20, 0, 0, 0]), knee=loop([-35, -8, -8, -8]), arm=loop([110, 60, 30, 60]),
                       elbow=loop([60, 90, 40, 90])),
                 limbs('back', thigh=loop([0, 0, 20, 0]), knee=loop([-8, -8, -35, -8]), arm=loop([30, 60, 110, 60]),
                       elbow=loop([40, 90, 60, 90])))


def loop_xy(values):
    n = len(values)
    return [(i / n, x, y) for i, (x, y) in enumerate(values)] + [(1.0, *values[0])]


def stretch():
    return merge(limbs('front', arm=[(0, 0), (0.3, 175), (0.7, 178), (1, 0)], elbow=[(0, 8), (0.3, 0), (1, 8)]),
                 limbs('back', arm=[(0, 0), (0.3, 172), (0.7, 176), (1, 0)], elbow=[(0, 8), (0.3, 0), (1, 8)]),
                 {'torso': R([(0, 0), (0.3, 8), (0.5, 12), (0.7, 8), (1, 0)]),
                  'head': R([(0, 0), (0.3, 14), (0.7, 14), (1, 0)]),
                  'root': T([(0, 0, 0), (0.4, 0, 0.02), (0.7, 0, 0.02), (1, 0, 0)])})


def lv_up():
    return merge(limbs('front', thigh=[(0, 0), (0.2, 40), (0.45, 10), (0.7, 40), (1, 0)],
                       knee=[(0, 0), (0.2, -70), (0.45, -20), (0.7, -70), (1, 0)],
                       arm=[(0, 0), (0.2, -20), (0.45, 170), (0.7, 120), (1, 0)], elbow=[(0, 8), (0.45, 10), (1, 8)]),
                 limbs('back', thigh=[(0, 0), (0.2, 35), (0.45, -10), (0.7, 35), (1, 0)],
                       knee=[(0, 0), (0.2, -70), (0.45, -30), (0.7, -70), (1, 0)],
                       arm=[(0, 0), (0.2, -25), (0.45, 160), (0.7, 110), (1, 0)], elbow=[(0, 8), (0.45, 14), (1, 8)]),
                 {'root': T([(0, 0, 0), (0.2, 0, -0.09), (0.45, 0, 0.22), (0.7, 0, -0.06), (1, 0, 0)]),
                  'torso': R([(0, 0), (0.2, -12), (0.45, 5), (0.7, -8), (1, 0)]),
                  'head': R([(0, 0), (0.45, 14), (1, 0)])})


def sit(extra=None):
    """Seated on a bench or sofa, the hands in the lap."""
    base = merge({'root': T([(0, 0.1, -0.22), (1, 0.1, -0.22)])},
                 limbs('front', thigh=[(0, 88), (1, 88)], knee=[(0, -92), (1, -92)], arm=loop([22, 26]),
                       elbow=loop([55, 60])),
                 limbs('back', thigh=[(0, 84), (1, 84)], knee=[(0, -86), (1, -86)], arm=loop([18, 22]),
                       elbow=loop([60, 66])),
                 {'torso': R(loop([3, 1])), 'head': R(loop([0, 3]))})
    return merge(base, extra) if extra else base


def chat():
    m = sit()
    m['upper_arm_front'] = R(loop([30, 70, 45, 80]))
    m['lower_arm_front'] = R(loop([60, 30, 70, 20]))
    m['head'] = R(loop([4, -3, 6, -2]))
    m['torso'] = R(loop([-2, -6, -3, -5]))
    return m


def flirt():
    """Shy: rocking on the heels, a wave, the hand behind the back, the head tilted."""
    return merge({'torso': R(loop([-4, 2, -4, 2])), 'head': R(loop([10, 4, 12, 6])),
                  'root': T(loop_xy([(0, 0), (0.01, 0.01), (0, 0), (-0.01, 0.01)]))},
                 limbs('front', arm=[(0, 20), (0.2, 120), (0.3, 110), (0.4, 125), (0.5, 110), (0.7, 25), (1, 20)],
                       elbow=[(0, 30), (0.2, 90), (0.3, 70), (0.4, 95), (0.5, 70), (0.7, 35), (1, 30)]),
                 limbs('back', arm=loop([-30, -25]), elbow=loop([-70, -75])),
                 limbs('front', thigh=loop([6, 0]), knee=loop([-12, 0])))


def fall_in_love():
    """Hands pressed to the heart, swaying, up on the toes."""
    return merge({'torso': R(loop([4, -3])), 'head': R(loop([12, 6])),
                  'root': T([(0, 0, 0), (0.5, 0, 0.03), (1, 0, 0)])},
                 limbs('front', arm=loop([55, 60]), elbow=loop([115, 120])),
                 limbs('back', arm=loop([45, 50]), elbow=loop([120, 125])),
                 limbs('front', thigh=loop([4, 14]), knee=loop([-8, -30])))


def embrace():
    """Leaning in to the partner, the arms round them, a slow rock."""
    return merge({'torso': R(loop([-14, -10])), 'head': R(loop([-6, 2])),
                  'root': T(loop_xy([(0, 0), (0.015, 0.005)]))},
                 limbs('front', arm=loop([85, 92]), elbow=loop([45, 55]), thigh=loop([10, 12]), knee=loop([-6, -8])),
                 limbs('back', arm=loop([100, 105]), elbow=loop([40, 48]), thigh=loop([-8, -6])))


def work_swing(up=150, down=30, bend=-25):
    """A tool swung two-handed from over the shoulder down to the work: a pick, an axe."""
    return merge(limbs('front', arm=[(0, up), (0.35, up + 5), (0.5, down), (0.6, down - 5), (1, up)],
                       elbow=[(0, 40), (0.5, 5), (1, 40)]),
                 limbs('back', arm=[(0, up - 15), (0.35, up - 10), (0.5, down + 5), (0.6, down), (1, up - 15)],
                       elbow=[(0, 50), (0.5, 10), (1, 50)]),
                 limbs('front', thigh=[(0, 20), (1, 20)], knee=[(0, -20), (0.5, -30), (1, -20)]),
                 limbs('back', thigh=[(0, -15), (1, -15)], knee=[(0, -5), (1, -5)]),
                 {'torso': R([(0, 8), (0.35, 10), (0.5, bend), (0.6, bend - 3), (1, 8)]),
                  'head': R([(0, 0), (0.5, -8), (1, 0)]),
                  'root': T([(0, 0, -0.01), (0.5, 0, -0.04), (1, 0, -0.01)])})


def hammer():
    """Short fast blows on an anvil, the other hand holding the piece."""
    return merge(limbs('front', arm=[(0, 120), (0.3, 130), (0.45, 50), (0.55, 55), (1, 120)],
                       elbow=[(0, 70), (0.3, 80), (0.45, 20), (1, 70)]),
                 limbs('back', arm=loop([55, 58]), elbow=loop([40, 42])),
                 {'torso': R([(0, -8), (0.45, -16), (1, -8)]), 'head': R([(0, -10), (1, -10)])},
                 limbs('front', thigh=[(0, 10), (1, 10)], knee=[(0, -10), (1, -10)]))


def stir():
    """Stirring a big pot or kettle: the front hand turns circles, the other steadies the rim."""
    return merge(limbs('front', arm=loop([45, 60, 70, 55]), elbow=loop([60, 40, 55, 75])),
                 limbs('back', arm=loop([60, 62]), elbow=loop([35, 38])),
                 {'torso': R(loop([-12, -16, -12, -9])), 'head': R(loop([-8, -10])),
                  'root': T(loop_xy([(0, 0), (0.01, -0.005), (0, -0.01), (-0.01, -0.005)]))})


def pour():
    """Shaking a flask, holding it to the light, tipping it into another."""
    return merge(limbs('front', arm=[(0, 60), (0.2, 110), (0.3, 115), (0.4, 105), (0.5, 115), (0.7, 70), (1, 60)],
                       elbow=[(0, 70), (0.2, 60), (0.7, 90), (1, 70)],
                       hand=[(0, 0), (0.2, 20), (0.3, -20), (0.4, 20), (0.5, -20), (0.7, -60), (0.85, -60), (1, 0)]),
                 limbs('back', arm=loop([55, 60]), elbow=loop([65, 70])),
                 {'head': R([(0, -6), (0.3, 12), (0.5, 12), (0.75, -8), (1, -6)]), 'torso': R(loop([-4, -2]))})


def saw():
    """Sawing a log: both hands push and pull along the cut."""
    return merge(limbs('front', arm=loop([35, 70]), elbow=loop([85, 20])),
                 limbs('back', arm=loop([40, 72]), elbow=loop([80, 22])),
                 {'torso': R(loop([-18, -26])), 'head': R(loop([-6, -9])),
                  'root': T(loop_xy([(0, -0.03), (0.02, -0.04)]))},
                 limbs('front', thigh=[(0, 28), (1, 28)], knee=[(0, -35), (1, -35)]),
                 limbs('back', thigh=[(0, -14), (1, -14)], knee=[(0, -8), (1, -8)]))


def carry():
    """Stacking the store: bend, lift a load up to the chest, turn it onto the shelf above."""
    return merge({'torso': R([(0, 0), (0.25, -45), (0.4, -45), (0.6, 0), (0.75, 4), (1, 0)]),
                  'head': R([(0, 0), (0.25, 10), (0.6, 0), (0.75, 12), (1, 0)]),
                  'root': T([(0, 0, 0), (0.25, 0, -0.1), (0.4, 0, -0.1), (0.6, 0, 0), (1, 0, 0)])},
                 limbs('front', thigh=[(0, 0), (0.25, 55), (0.4, 55), (0.6, 0), (1, 0)],
                       knee=[(0, 0), (0.25, -70), (0.4, -70), (0.6, 0), (1, 0)],
                       arm=[(0, 10), (0.25, 70), (0.4, 75), (0.6, 80), (0.75, 150), (0.85, 150), (1, 10)],
                       elbow=[(0, 10), (0.25, 10), (0.6, 60), (0.75, 20), (1, 10)]),
                 limbs('back', thigh=[(0, 0), (0.25, 40), (0.4, 40), (0.6, 0), (1, 0)],
                       knee=[(0, 0), (0.25, -60), (0.4, -60), (0.6, 0), (1, 0)],
                       arm=[(0, 10), (0.25, 65), (0.4, 70), (0.6, 75), (0.75, 145), (0.85, 145), (1, 10)],
                       elbow=[(0, 10), (0.25, 10), (0.6, 65), (0.75, 25), (1, 10)]))


def tinker():
    """At the bench: both hands busy on a small piece, the head bent over it."""
    return merge(limbs('front', arm=loop([40, 46, 38, 48]), elbow=loop([70, 58, 74, 60]),
                       hand=loop([0, -25, 10, -20])),
                 limbs('back', arm=loop([44, 40]), elbow=loop([65, 72])),
                 {'torso': R(loop([-14, -12])), 'head': R(loop([-14, -10, -16, -12]))})


def reign():
    """Standing tall, the hands behind the back, a nod and a gesture over the realm now and then."""
    return merge({'torso': R(loop([2, 3])), 'head': R([(0, 6), (0.3, 6), (0.4, -4), (0.5, 6), (1, 6)])},
                 limbs('front', arm=[(0, -25), (0.55, -25), (0.65, 95), (0.8, 100), (0.9, -25), (1, -25)],
                       elbow=[(0, -60), (0.55, -60), (0.65, 20), (0.8, 10), (0.9, -60), (1, -60)]),
                 limbs('back', arm=loop([-30, -28]), elbow=loop([-65, -62])))


def scribe():
    """Writing in a ledger held in the other arm, a look up now and then."""
    return merge(limbs('back', arm=loop([40, 42]), elbow=loop([95, 98])),
                 limbs('front', arm=loop([30, 34, 30, 36]), elbow=loop([100, 92, 104, 90]),
                       hand=loop([-10, 10, -10, 10])),
                 {'head': R([(0, -14), (0.6, -14), (0.7, 4), (0.85, 4), (1, -14)]), 'torso': R(loop([-4, -3]))})


def lift():
    """A barbell from the chest to over the head and down, knees dipping for the push."""
    return merge(limbs('front', arm=[(0, 60), (0.2, 60), (0.45, 175), (0.65, 175), (0.85, 60), (1, 60)],
                       elbow=[(0, 130), (0.2, 130), (0.45, 5), (0.65, 5), (0.85, 130), (1, 130)],
                       thigh=[(0, 0), (0.2, 30), (0.45, 0), (1, 0)], knee=[(0, 0), (0.2, -50), (0.45, 0), (1, 0)]),
                 limbs('back', arm=[(0, 58), (0.2, 58), (0.45, 172), (0.65, 172), (0.85, 58), (1, 58)],
                       elbow=[(0, 128), (0.2, 128), (0.45, 8), (0.65, 8), (0.85, 128), (1, 128)],
                       thigh=[(0, 0), (0.2, 25), (0.45, 0), (1, 0)], knee=[(0, 0), (0.2, -45), (0.45, 0), (1, 0)]),
                 {'root': T([(0, 0, 0), (0.2, 0, -0.07), (0.45, 0, 0), (1, 0, 0)]),
                  'torso': R([(0, 0), (0.45, 4), (1, 0)]), 'head': R([(0, 0), (0.45, 10), (0.65, 10), (1, 0)])})


def skip():
    """Skipping on the spot: quick hops, the knees high, the hands turning a rope."""
    return merge({'root': T([(0, 0, 0), (0.25, 0, 0.1), (0.5, 0, 0), (0.75, 0, 0.1), (1, 0, 0)])},
                 limbs('front', thigh=[(0, 5), (0.25, 55), (0.5, 5), (0.75, 10), (1, 5)],
                       knee=[(0, -5), (0.25, -80), (0.5, -5), (0.75, -20), (1, -5)],
                       arm=loop([20, 35, 20, 35]), elbow=loop([40, 70, 40, 70]), hand=loop([0, -60, 0, -60])),
                 limbs('back', thigh=[(0, 5), (0.25, 10), (0.5, 5), (0.75, 55), (1, 5)],
                       knee=[(0, -5), (0.25, -20), (0.5, -5), (0.75, -80), (1, -5)],
                       arm=loop([18, 32, 18, 32]), elbow=loop([40, 70, 40, 70])))


def read():
    """Reading a book held in both hands, turning a page now and then."""
    return merge(limbs('back', arm=loop([35, 37]), elbow=loop([100, 102])),
                 limbs('front', arm=[(0, 36), (0.7, 38), (0.78, 55), (0.86, 36), (1, 36)],
                       elbow=[(0, 98), (0.7, 98), (0.78, 70), (0.86, 98), (1, 98)]),
                 {'head': R([(0, -18), (0.5, -14), (1, -18)]), 'torso': R(loop([-5, -4]))})


def meditate():
    """Seated cross-legged, the hands on the knees, breathing slow, lifting a little off the floor."""
    return merge({'root': T([(0, 0.05, -0.4), (0.5, 0.05, -0.34), (1, 0.05, -0.4)]),
                  'torso': R(loop([0, 2])), 'head': R(loop([-4, 4]))},
                 limbs('front', thigh=[(0, 80), (1, 80)], knee=[(0, -160), (1, -160)], arm=loop([30, 34]),
                       elbow=loop([40, 44])),
                 limbs('back', thigh=[(0, 70), (1, 70)], knee=[(0, -150), (1, -150)], arm=loop([28, 32]),
                       elbow=loop([42, 46])))


def push_ups():
    """Push-ups, the body a plank from the toes."""
    return merge({'root': R([(0, -72), (0.5, -62), (1, -72)])},
                 limbs('front', arm=[(0, 42), (0.5, 62), (1, 42)], elbow=[(0, 30), (0.5, 0), (1, 30)],
                       hand=[(0, 70), (1, 70)]),
                 limbs('back', arm=[(0, 44), (0.5, 64), (1, 44)], elbow=[(0, 30), (0.5, 0), (1, 30)],
                       hand=[(0, 70), (1, 70)]),
                 limbs('front', thigh=[(0, 0), (1, 0)]),
                 {'head': R([(0, 20), (1, 20)])})


def in_camp_blade():
    """Sharpening the blade on a whetstone, checking the edge."""
    return merge(limbs('front', arm=[(0, 45), (0.8, 45), (0.9, 100), (1, 45)], elbow=[(0, 50), (1, 50)],
                       hand=[(0, 50), (0.8, 50), (0.9, 80), (1, 50)]),
                 limbs('back', arm=loop([40, 60, 40, 60, 40]), elbow=loop([70, 30, 70, 30, 70])),
                 {'head': R([(0, -12), (0.8, -12), (0.9, 2), (1, -12)]), 'torso': R(loop([-6, -8]))})


def in_camp_bow():
    """Trying the string: the bow up, a half draw, let down."""
    return merge(limbs('front', arm=[(0, 60), (0.3, 85), (0.6, 85), (1, 60)], elbow=[(0, 20), (0.3, 0), (1, 20)],
                       hand=[(0, -90), (1, -90)]),
                 limbs('back', arm=[(0, 40), (0.3, 80), (0.45, 80), (0.6, 80), (1, 40)],
                       elbow=[(0, 60), (0.3, 40), (0.45, 100), (0.6, 40), (1, 60)]),
                 {'head': R([(0, -4), (0.45, -2), (1, -4)])})


def in_camp_magic():
    """Weighing a glow between the hands, eyes closed."""
    return merge(limbs('front', arm=loop([45, 60]), elbow=loop([70, 55])),
                 limbs('back', arm=loop([50, 38]), elbow=loop([60, 75])),
                 {'head': R(loop([-8, -4])), 'torso': R(loop([0, 2])),
                  'root': T([(0, 0, 0), (0.5, 0, 0.015), (1, 0, 0)])})


# The battle's clocks: the length of each fighter animation and the moments of its strikes, per fighter kind.
def battle_table():
    kinds, kind, anim = {}, None, None
    for line in open(BATTLE_TIMES):
        p = line.split()
        if not p or p[0].startswith('#'): continue
        if p[0] == 'kind': kind = kinds.setdefault(p[1], {})
        elif p[0] == 'anim': anim = p[1]; kind[anim] = [float(p[2]), []]
        elif p[0] == 'event': kind[anim][1].append((float(p[2]), p[1]))
    return kinds


BATTLE = battle_table()


def add_battle(fig, kind, size=1.0):
    """Idle, running, dying and the blows, timed by the battle's table."""
    table = BATTLE[kind]
    for name, (length, events) in table.items():
        frac = [t / length for t, _ in events]
        if name == 'idle': m = human_idle()
        elif name == 'run': m = human_run()
        elif name == 'die': m = human_die()
        elif name == 'attack_r': m = shoot(frac[0] * 0.6, frac[0])
        elif name == 'attack_m': m = spell(frac[0] * 0.6, frac[0])
        elif name == 'cast': m = spell(frac[0] * 0.6, frac[0], high=175, thrust=120)
        elif name == 'attack_t_boss': m = double_strike(frac)
        else: m = strike(frac[0] * 0.55, frac[0], up=150 if name == 'attack_t0' else 165,
                         lean=8 if name == 'attack_t0' else 14)
        fig.animation(name, length, scaled(m, length, size), events)


def double_strike(frac):
    a, b = frac
    return merge(limbs('front', arm=[(0, 0), (a * 0.55, 165), (a, 50), (a + (b - a) * 0.55, 170), (b, 45),
                                     (b + 0.1, 35), (1, 0)],
                       elbow=[(0, 8), (a * 0.55, 30), (a, 5), (a + (b - a) * 0.55, 30), (b, 5), (1, 8)]),
                 limbs('back', arm=[(0, 0), (a, 30), (b, 35), (1, 0)], elbow=[(0, 10), (b, 40), (1, 10)]),
                 limbs('front', thigh=[(0, 0), (a, 25), (b, 32), (1, 0)], knee=[(0, 0), (a, -20), (b, -28), (1, 0)]),
                 limbs('back', thigh=[(0, 0), (a, -15), (b, -20), (1, 0)]),
                 {'torso': R([(0, 0), (a * 0.55, 6), (a, -12), (a + (b - a) * 0.55, 8), (b, -16), (1, 0)]),
                  'root': T([(0, 0, 0), (a, 0.05, -0.03), (b, 0.1, -0.04), (1, 0, 0)])})


# Work in the rooms (the rooms' slots name these), the drills of the training rooms and the barracks, the moments
# of rest, the living room's stages of love.
def add_castle_life(fig, size, love=True):
    works = {
        'idle_for_all': (guard, 1.2), 'walk': (human_walk, 1.0), 'stun': (human_stun, 0.8),
        'lv_up_completed': (lv_up, 1.2), 'cheer': (cheer, 1.4), 'dance': (dance, 1.6), 'stretch': (stretch, 2.0),
        'sit': (sit, 2.4), 'chat': (chat, 2.0),
        'work_gold': (work_swing, 1.3), 'work_lumber': (lambda: work_swing(160, 20, -35), 1.2),
        'work_iron': (hammer, 0.7), 'work_food': (stir, 1.6), 'work_elixir': (pour, 2.4), 'work_storage': (carry, 2.4),
        'work_workshop': (tinker, 1.6), 'work_throne': (reign, 4.0), 'work_clan': (scribe, 2.2),
        'train_strength': (lift, 2.4), 'train_agility': (skip, 0.7), 'train_intelligence': (read, 3.0),
        'train_spirit': (meditate, 3.2), 'train_vitality': (push_ups, 1.2),
        'training_t0': (lambda: strike(0.3, 0.5, up=140, lean=8), 1.0),
        'training_t': (lambda: strike(0.3, 0.5, up=165, lean=14), 1.1),
        'training_r': (lambda: shoot(0.35, 0.6), 1.3), 'training_m': (lambda: spell(0.35, 0.6), 1.4),
        'in_camp_t0': (in_camp_blade, 2.2), 'in_camp_t': (in_camp_blade, 2.4), 'in_camp_r': (in_camp_bow, 2.6), 'in_camp_m': (in_camp_magic, 2.4),
    }
    for name, (make, length) in works.items():
        fig.animation(name, length, scaled(make(), length, size))
    if love:
        fig.animation('flirt', 2.4, scaled(flirt(), 2.4, size))
        fig.animation('fallinlove', 2.0, scaled(fall_in_love(), 2.0, size))
        fig.animation('breeding', 2.6, scaled(embrace(), 2.6, size))


# ---- the people -----------------------------------------------------------------------------------------------
BACK_TINT = '#d8d0c8ff'
# How far a carried ghost's hips swing to either side, and how much they drop as they do.
LEAN_REACH, LEAN_DIP = 0.12, 0.03
TONES = ['light', 'tan', 'brown', 'dark']
FACES = ['neutral', 'happy', 'sleepy', 'in_love', 'surprised', 'angry', 'sad']


def human_bones(fig, s, root_scale=1.0, weapon=True, lean=False):
    """The standing body: grown-up sizes times s (a child is 0.72). A body that leans hangs its torso from a centre
    at the hips, which is pulled towards the left or the right target while the legs stay put."""
    hips, neck = 0.54 * s, 0.40 * s
    fig.bone('root', sx=root_scale, sy=root_scale, length=0.1)
    if lean:
        fig.bone('movingcenter', 'root', y=hips, length=0.05)
        fig.bone('movingleft', 'root', x=-LEAN_REACH, y=hips - LEAN_DIP, length=0.05)
        fig.bone('movingright', 'root', x=LEAN_REACH, y=hips - LEAN_DIP, length=0.05)
        fig.bone('torso', 'movingcenter', rot=90, length=neck)
    else:
        fig.bone('torso', 'root', y=hips, rot=90, length=neck)
    fig.bone('head', 'torso', x=neck, y=-0.01, length=0.60 if s == 1 else 0.52)
    fig.bone('headpos', 'head', x=0.60 if s == 1 else 0.52)
    arm, fore, thigh, shin = (0.20, 0.19, 0.22, 0.22) if s == 1 else (0.14, 0.14, 0.16, 0.16)
    shoulder, hip = (0.08, 0.04) if s == 1 else (0.06, 0.03)
    for side, sign in (('front', 1), ('back', -1)):
        fig.bone(f'upper_arm_{side}', 'torso', x=(0.36 if s == 1 else 0.26), y=-sign * shoulder, rot=180, length=arm)
        fig.bone(f'lower_arm_{side}', f'upper_arm_{side}', x=arm, length=fore)
        fig.bone(f'hand_{side}', f'lower_arm_{side}', x=fore, length=0.08 if s == 1 else 0.06)
    for side, sign in (('front', 1), ('back', -1)):
        fig.bone(f'upper_leg_{side}', 'root', x=sign * hip, y=hips, rot=-90, length=thigh)
        fig.bone(f'lower_leg_{side}', f'upper_leg_{side}', x=thigh, length=shin)
        fig.bone(f'foot_{side}', f'lower_leg_{side}', x=shin, length=0.1 if s == 1 else 0.07)
    order = ['cloak', 'hair_back', 'upper_arm_back', 'lower_arm_back', 'hand_back', 'upper_leg_back',
             'lower_leg_back', 'foot_back', 'upper_leg_front', 'lower_leg_front', 'foot_front', 'torso', 'amulet',
             'head', 'face', 'beard', 'hair_front', 'hat', 'upper_arm_front', 'lower_arm_front', 'weapon',
             'hand_front', 'ring']
    # The accessories' slots show nothing until an accessory's skin brings the picture of the slot's name.
    for slot in order:
        if slot == 'weapon' and not weapon: continue
        bone = {'hair_back': 'head', 'face': 'head', 'beard': 'head', 'hair_front': 'head', 'hat': 'head',
                'weapon': 'hand_front', 'cloak': 'torso', 'amulet': 'torso', 'ring': 'hand_front'}.get(slot, slot)
        setup = slot
        fig.slot(slot, bone, setup, BACK_TINT if slot.endswith('_back') and slot != 'hair_back' else None)


def limb_slots(part):
    return [f'{part}_front', f'{part}_back']


def dress(fig, skin, pictures, folder=''):
    """pictures: part -> picture; a limb part goes on both sides."""
    for part, picture in pictures.items():
        slots = limb_slots(part) if part in ('upper_arm', 'lower_arm', 'hand', 'upper_leg', 'lower_leg', 'foot') \
            else [part]
        for slot in slots:
            fig.attach(skin, slot, picture, folder=folder)


def body_parts(prefix, tone, head, under):
    parts = {'head': f'{prefix}_head_{head}_{tone}', 'upper_arm': f'{prefix}_upper_arm_{tone}',
             'lower_arm': f'{prefix}_lower_arm_{tone}', 'hand': f'{prefix}_hand_{tone}',
             'lower_leg': f'{prefix}_lower_leg_{tone}'}
    if under:
        parts.update({k: f'{under}_underwear_{k}' for k in ('torso', 'upper_arm', 'upper_leg', 'foot')})
    return parts


def armour_sets(fig):
    tiers = {'t': ['armor_t1', 'armor_t2', 'armor_t3', 'armor_t4', 'armor_t5', 'armor_t_02'],
             'a': [f'armor_a{i}' for i in range(1, 6)], 'm': [f'armor_m{i}' for i in range(1, 6)],
             'gold': ['armor_gold'], 'alchemy': ['armor_alchemy'], 'worker': ['armor_worker'],
             'cook': ['armor_cook'], 'carpenter': ['armor_carpenter']}
    for kind, names in tiers.items():
        pictures = {p: f'armor_{kind}_{p}' for p in ('torso', 'upper_arm', 'lower_arm', 'upper_leg', 'lower_leg',
                                                     'foot', 'hat') if f'armor_{kind}_{p}' in DW}
        for name in names:
            dress(fig, name, pictures)


# The accessories' skins, named as the equipment's rules name them; one picture serves each kind.
ACCESSORIES = {
    'ring': ['equipment_iron_ring', 'equipment_sapphire_ring', 'equipment_signet_of_kings', 'equipment_copper_ring',
             'equipment_ruby_ring'],
    'amulet': ['equipment_wooden_amulet', 'equipment_moon_amulet', 'equipment_star_amulet', 'equipment_bone_charm',
               'equipment_sun_pendant'],
    'cloak': ['equipment_wind_cloak'],
    'hand': ['equipment_miner_gloves'],
    'foot': ['equipment_travel_boots'],
}
ACCESSORY_PICTURES = {'ring': 'accessory_ring', 'amulet': 'accessory_amulet', 'cloak': 'accessory_cloak',
                      'hand': 'accessory_glove', 'foot': 'accessory_boot'}


def accessory_sets(fig, folder=''):
    for part, names in ACCESSORIES.items():
        for name in names:
            dress(fig, name, {part: ACCESSORY_PICTURES[part]}, folder)


def weapon_sets(fig, folder=''):
    for kind, names in {'blade': ['blade', 'sword'], 'axe': ['axe'], 'hammer': ['hammer'], 'bow': ['bow'],
                        'wand': ['wand']}.items():
        for base in names:
            for i in range(1, 6):
                fig.weapon(f'{base}{i}', f'weapon_{kind}', folder)
                fig.weapon(f'{base}_{i}', f'weapon_{kind}', folder)
            fig.weapon(base, f'weapon_{kind}', folder)
    # The sling has one look, named after the one equipment that carries it.
    fig.weapon('equipment_shepherd_sling', 'weapon_sling', folder)


def faces(fig, prefix):
    for mood in FACES:
        fig.attach('default', 'face', f'{prefix}_face_{mood}', 'face' if mood == 'neutral' else f'face_{mood}')


def grown_up(sex):
    fig = Figure('../art/dwellers', DW)
    human_bones(fig, 1.0)
    p = 'male' if sex == 'male' else 'female'
    dress(fig, 'default', body_parts(p, 'light', 'round', p))
    faces(fig, p)
    dress(fig, 'body', body_parts(p, 'light', 'round', p))
    for tone in TONES:
        for head in ('round', 'oval', 'square'):
            dress(fig, f'body_{tone}_{head}', body_parts(p, tone, head, None))
    colours = ['black', 'blonde', 'brown', 'grey', 'red']
    styles = ['balding', 'short', 'spiky', 'swept'] if sex == 'male' else ['bob', 'bun', 'long', 'ponytail']
    n = 1
    for style in styles:
        for colour in colours:
            pics = {'hair_front': f'{p}_hair_{style}_{colour}_front'}
            if f'{p}_hair_{style}_{colour}_back' in DW: pics['hair_back'] = f'{p}_hair_{style}_{colour}_back'
            dress(fig, f'hair_{n}', pics)
            n += 1
    clothes = ['tunic_green', 'shirt_blue', 'vest_red'] if sex == 'male' else ['dress_pink', 'dress_purple',
                                                                              'blouse_teal']
    for i, c in enumerate(clothes, 1):
        dress(fig, f'clothes_{i}', {k: f'{p}_{c}_{k}' for k in ('torso', 'upper_arm', 'lower_arm', 'upper_leg',
                                                                 'lower_leg', 'foot') if f'{p}_{c}_{k}' in DW})
    if sex == 'male':
        for i, c in enumerate(colours, 1):
            dress(fig, f'beard_{i}', {'beard': f'male_beard_full_{c}'})
            dress(fig, f'beard_{i + 5}', {'beard': f'male_moustache_{c}'})
    else:
        dress(fig, 'pregnant', {'torso': 'female_pregnant_torso'})
    armour_sets(fig)
    weapon_sets(fig)
    accessory_sets(fig)
    add_battle(fig, sex)
    add_castle_life(fig, 1.0)
    return fig


def child():
    fig = Figure('../art/dwellers', DW)
    human_bones(fig, 0.72)
    dress(fig, 'default', body_parts('child', 'light', 'round', 'boy'))
    faces(fig, 'child')
    dress(fig, 'body', body_parts('child', 'light', 'round', None))
    for sex in ('boy', 'girl'):
        face = 'child' if sex == 'boy' else 'girl'
        pics = {k: f'{sex}_underwear_{k}' for k in ('torso', 'upper_arm', 'upper_leg', 'foot')}
        dress(fig, f'{sex}_def1', pics)
        for mood in FACES:
            fig.attach(f'{sex}_def1', 'face', f'{face}_face_{mood}', 'face' if mood == 'neutral' else f'face_{mood}')
        for tone in TONES:
            for head in ('round', 'oval'):
                dress(fig, f'{sex}_body_{tone}_{head}', body_parts('child', tone, head, None))
        styles = ['short', 'spiky'] if sex == 'boy' else ['bob', 'pigtails']
        n = 1
        for style in styles:
            for colour in ['black', 'blonde', 'brown', 'red']:
                pics = {'hair_front': f'{sex}_hair_{style}_{colour}_front'}
                if f'{sex}_hair_{style}_{colour}_back' in DW: pics['hair_back'] = f'{sex}_hair_{style}_{colour}_back'
                dress(fig, f'{sex}_hair_{n}', pics)
                n += 1
        clothes = ['shirt_yellow', 'overalls'] if sex == 'boy' else ['dress_pink', 'dress_blue']
        for i, c in enumerate(clothes, 1):
            dress(fig, f'{sex}_clothes_{i}', {k: f'{sex}_{c}_{k}' for k in ('torso', 'upper_arm', 'lower_arm',
                                                                          'upper_leg', 'lower_leg', 'foot')
                                               if f'{sex}_{c}_{k}' in DW})
    for name in ('idle', 'run', 'die'):
        length, _ = BATTLE['male'][name]
        make = {'idle': human_idle, 'run': human_run, 'die': human_die}[name]
        fig.animation(name, length, scaled(make(), length, 0.72))
    add_castle_life(fig, 0.72, love=False)
    return fig


def ghost(sex):
    fig = Figure('../art/dwellers', DW)
    human_bones(fig, 1.0, weapon=False, lean=True)
    g = f'ghost_{sex}'
    pics = {k: f'{g}_{k}' for k in ('head', 'torso', 'upper_arm', 'lower_arm', 'hand', 'upper_leg', 'lower_leg',
                                    'foot', 'hair_front', 'hair_back') if f'{g}_{k}' in DW}
    dress(fig, 'default', pics)
    for length, name, make in ((1.3, 'idle', human_idle), (1.0, 'walk', human_walk), (0.6, 'run', human_run),
                               (1.2, 'idle_for_all', dangle)):
        fig.animation(name, length, scaled(make(), length, 1.0))
    return fig


def dangle():
    """Held up by the hand that drags it: the legs swing loose behind the move."""
    return merge({'torso': R(loop([-4, 4])), 'head': R(loop([6, -6]))},
                 limbs('front', thigh=loop([-10, 12]), knee=loop([-25, -5]), arm=loop([160, 150]),
                       elbow=loop([10, 20])),
                 limbs('back', thigh=loop([8, -12]), knee=loop([-5, -30]), arm=loop([20, 35]), elbow=loop([20, 40])))


# ---- the monsters ----------------------------------------------------------------------------------------------
def standing_monster(kind, weapon_default=None, scale=1.0):
    fig = Figure('../art/monsters', MO)
    if kind == 'imp':
        imp_bones(fig, scale)
    else:
        human_bones(fig, 1.0, weapon=True, root_scale=scale)
    parts = {k: f'{kind}_{k}' for k in ('head', 'torso', 'upper_arm', 'lower_arm', 'hand', 'upper_leg', 'lower_leg',
                                        'foot')}
    dress(fig, 'default', parts)
    if kind == 'imp':
        fig.attach('default', 'wing_far', 'imp_wing', 'wing_far')
        fig.attach('default', 'wing', 'imp_wing', 'wing')
        fig.attach('default', 'tail', 'imp_tail', 'tail')
    if kind in ('skeleton', 'stone'):
        weapon_sets(fig, '../dwellers/')
        if weapon_default: fig.weapon('default', weapon_default, '../dwellers/')
    add_battle(fig, kind)
    fig.animation('walk', 1.1, scaled(human_walk(), 1.1, 1.0))
    fig.animation('stun', 0.8, scaled(human_stun(), 0.8, 1.0))
    if kind == 'imp':
        fig.anims = [(n, d, add_flap(tr, d), e, s) for n, d, tr, e, s in fig.anims]
    return fig


def add_flap(tracks, duration):
    beats = max(1, round(duration / 0.4))
    keys = lambda a, b: [(duration * i / (2 * beats), a if i % 2 == 0 else b) for i in range(2 * beats + 1)]
    out = dict(tracks)
    out['wing'] = {'rotate': keys(0, 28)}
    out['wing_far'] = {'rotate': keys(6, 32)}
    out['tail'] = {'rotate': keys(-6, 10)}
    return out


def imp_bones(fig, scale):
    human_bones(fig, 1.0, root_scale=scale, weapon=False)
    # The imp's wings and tail: bones on the torso, their slots drawn first.
    fig.bone('wing_far', 'torso', x=0.34, y=0.02)
    fig.bone('wing', 'torso', x=0.34, y=0.06)
    fig.bone('tail', 'torso', x=0.02, y=0.06)
    fig.slots = [('wing_far', 'wing_far', '  <slot name="wing_far" bone="wing_far" attachment="wing_far" '
                                           'colour="#b8aca4ff"/>'),
                 ('wing', 'wing', '  <slot name="wing" bone="wing" attachment="wing"/>')] + fig.slots
    i = next(i for i, s in enumerate(fig.slots) if s[0] == 'upper_leg_back')
    fig.slots.insert(i, ('tail', 'tail', '  <slot name="tail" bone="tail" attachment="tail"/>'))


def quad_motion(thigh, shin, phase, body=None):
    """A four-legged gait: each leg (name, phase offset) swings its thigh and shin through the cycle."""
    m = {}
    for leg, off in phase:
        n = 8
        m[f'leg_{leg}'] = R([(i / n, thigh[(i + off) % len(thigh)]) for i in range(n)] + [(1, thigh[off % len(thigh)])])
        m[f'shin_{leg}'] = R([(i / n, shin[(i + off) % len(shin)]) for i in range(n)] + [(1, shin[off % len(shin)])])
    return merge(m, body or {})


QUAD_LEGS = ('back_far', 'front_far', 'back', 'front')
# Each leg's offset into an eight-key gait: a walk moves the legs one after another, a gallop in pairs.
QUAD_WALK = [('back', 0), ('front', 4), ('back_far', 2), ('front_far', 6)]
QUAD_GALLOP = [('back', 0), ('back_far', 1), ('front', 4), ('front_far', 5)]
QUAD_WALK_THIGH = [25, 15, 5, -5, -20, -10, 5, 20]
QUAD_RUN_THIGH = [40, 25, 5, -15, -40, -25, 0, 25]


def quad_leg_bones(fig, xs, y, thigh, shin):
    """The four legs under the torso: each a thigh of length `thigh` at its x and a shin of length `shin` below."""
    for leg in QUAD_LEGS:
        fig.bone(f'leg_{leg}', 'torso', x=xs[leg], y=y, rot=-90, length=thigh)
        fig.bone(f'shin_{leg}', f'leg_{leg}', x=thigh, length=shin)


def quad_leg_slots(fig):
    """The legs' slots, the far pair tinted as seen behind the body."""
    for leg in QUAD_LEGS:
        tint = BACK_TINT if leg.endswith('far') else None
        fig.slot(f'leg_{leg}', f'leg_{leg}', f'leg_{leg}', tint)
        fig.slot(f'shin_{leg}', f'shin_{leg}', f'shin_{leg}', tint)


def quad_leg_skins(fig, kind):
    """Every leg wears the kind's one thigh and one shin picture."""
    for leg in QUAD_LEGS:
        fig.attach('default', f'leg_{leg}', f'{kind}_leg')
        fig.attach('default', f'shin_{leg}', f'{kind}_shin')


def beast_battle(fig, kind, moves):
    for name, (length, events) in BATTLE[kind].items():
        frac = [t / length for t, _ in events]
        fig.animation(name, length, scaled(moves(name, frac), length, 1.0), events)


def wolf():
    fig = Figure('../art/monsters', MO)
    fig.bone('root', length=0.1)
    fig.bone('torso', 'root', x=-0.06, y=0.26, length=0.62)
    fig.bone('tail', 'torso', x=-0.04, y=0.14, length=0.3)
    quad_leg_bones(fig, {'back_far': 0.05, 'front_far': 0.47, 'back': 0.02, 'front': 0.50}, 0.18, 0.2, 0.24)
    fig.bone('head', 'torso', x=0.60, y=0.24, length=0.3)
    fig.bone('headpos', 'head', x=0.12, y=0.34)
    fig.slot('tail', 'tail', 'tail')
    quad_leg_slots(fig)
    fig.slot('body', 'torso', 'body')
    fig.slot('head', 'head', 'head')
    fig.attach('default', 'tail', 'wolf_tail')
    quad_leg_skins(fig, 'wolf')
    fig.attach('default', 'body', 'wolf_body')
    fig.attach('default', 'head', 'wolf_head')
    walk_shin = [-5, 0, 0, -10, -40, -50, -25, -10]
    run_shin = [0, 0, -10, -30, -70, -80, -40, -10]

    def body(bob, tilt):
        return {'torso': {'translate': [(0, 0, 0), (0.25, 0, bob), (0.5, 0, 0), (0.75, 0, bob), (1, 0, 0)],
                          'rotate': [(0, tilt), (0.5, -tilt), (1, tilt)]},
                'head': R([(0, -tilt), (0.5, tilt), (1, -tilt)]), 'tail': R(loop([5, -5]))}

    def stand(extra=None):
        return merge({'torso': {'translate': [(0, 0, 0), (0.5, 0, -0.008), (1, 0, 0)]},
                      'head': R(loop([0, -3])), 'tail': R(loop([-8, 10, -8, 10]))}, extra or {})

    def moves(name, frac):
        if name == 'idle': return stand()
        if name == 'run': return quad_motion(QUAD_RUN_THIGH, run_shin, QUAD_GALLOP, body(0.05, 5))
        if name == 'die':
            return {'torso': {'rotate': [(0, 0), (0.4, 12), (1, 0)],
                              'translate': [(0, 0, 0), (0.4, -0.05, 0.04), (1, -0.08, -0.2)]},
                    'head': R([(0, 0), (0.4, 20), (1, -15)]),
                    **{f'leg_{l}': R([(0, 0), (0.6, 60), (1, 80)]) for l in ('back', 'front', 'back_far', 'front_far')},
                    **{f'shin_{l}': R([(0, 0), (1, -20)]) for l in ('back', 'front', 'back_far', 'front_far')}}
        if name == 'cast':
            h = frac[0]
            return {'head': R([(0, 0), (h * 0.7, 30), (h, 45), (h + 0.25, 45), (1, 0)]),
                    'torso': R([(0, 0), (h, 10), (1, 0)]), 'leg_back': R([(0, 0), (h, 15), (1, 0)]),
                    'leg_back_far': R([(0, 0), (h, 15), (1, 0)]), 'tail': R([(0, 0), (h, -25), (1, 0)])}
        hits = frac
        tk, hk = [(0, 0, 0)], [(0, 0)]
        lk = [(0, 0)]
        for h in hits:
            w = h * 0.6 if len(hk) == 1 else hk[-1][0] + (h - hk[-1][0]) * 0.5
            tk += [(w, -0.08, -0.04), (h, 0.22, 0.06), (min(h + 0.1, 0.98), 0.18, 0.02)]
            hk += [(w, 12), (h, -18), (min(h + 0.1, 0.98), -10)]
            lk += [(w, 20), (h, -30), (min(h + 0.1, 0.98), -20)]
        tk.append((1, 0, 0)); hk.append((1, 0)); lk.append((1, 0))
        return {'torso': T(tk), 'head': R(hk), 'leg_front': R(lk), 'leg_front_far': R(lk),
                'leg_back': R([(t, -a * 0.5) for t, a in lk]), 'tail': R(loop([10, -10]))}

    beast_battle(fig, 'wolf', moves)
    fig.animation('walk', 1.0, scaled(quad_motion(QUAD_WALK_THIGH, walk_shin, QUAD_WALK, body(0.015, 2)), 1.0, 1.0))
    fig.animation('stun', 0.8, scaled(stand({'head': R(loop([10, -12]))}), 0.8, 1.0))
    return fig


def manis():
    fig = Figure('../art/monsters', MO)
    fig.bone('root', length=0.1)
    fig.bone('torso', 'root', y=0.44, length=0.4)
    for leg, x in (('back_far', -0.16), ('front_far', 0.05), ('back', -0.20), ('front', 0.02)):
        fig.bone(f'leg_{leg}', 'torso', x=x, y=0.02, rot=-90, length=0.44)
    fig.bone('wing', 'torso', x=-0.02, y=0.34)
    fig.bone('head', 'torso', x=0.04, y=0.46, length=0.5)
    fig.bone('headpos', 'head', x=0.08, y=0.55)
    fig.bone('blade_arm_far', 'torso', x=0.02, y=0.40, rot=-90, length=0.24)
    fig.bone('scythe_far', 'blade_arm_far', x=0.24)
    fig.bone('blade_arm', 'torso', x=0.06, y=0.40, rot=-90, length=0.24)
    fig.bone('scythe', 'blade_arm', x=0.24)
    for slot, bone, tint in (('blade_arm_far', 'blade_arm_far', BACK_TINT), ('scythe_far', 'scythe_far', BACK_TINT),
                             ('leg_back_far', 'leg_back_far', BACK_TINT), ('leg_front_far', 'leg_front_far', BACK_TINT),
                             ('leg_back', 'leg_back', None), ('leg_front', 'leg_front', None),
                             ('body', 'torso', None), ('wing', 'wing', None), ('head', 'head', None),
                             ('blade_arm', 'blade_arm', None), ('scythe', 'scythe', None)):
        fig.slot(slot, bone, slot, tint)
    for leg in ('back_far', 'front_far', 'back', 'front'):
        fig.attach('default', f'leg_{leg}', 'manis_leg')
    for s in ('', '_far'):
        fig.attach('default', f'blade_arm{s}', 'manis_blade_arm')
        fig.attach('default', f'scythe{s}', 'manis_scythe')
    fig.attach('default', 'body', 'manis_body')
    fig.attach('default', 'wing', 'manis_wing')
    fig.attach('default', 'head', 'manis_head')

    def sway(extra=None):
        return merge({'torso': {'translate': [(0, 0, 0), (0.5, 0, -0.01), (1, 0, 0)], 'rotate': loop([0, 2])},
                      'head': R(loop([0, 4, -2, 3])), 'blade_arm': R(loop([100, 105])),
                      'blade_arm_far': R(loop([95, 98])), 'scythe': R(loop([-150, -145])),
                      'scythe_far': R(loop([-150, -147])), 'wing': R(loop([0, 3]))}, extra or {})

    def walk(speed):
        a = 14 * speed
        return sway({'leg_back': R(loop([a, -a])), 'leg_front_far': R(loop([a, -a])),
                     'leg_front': R(loop([-a, a])), 'leg_back_far': R(loop([-a, a])),
                     'torso': {'translate': [(0, 0, 0), (0.25, 0, 0.02 * speed), (0.5, 0, 0),
                                             (0.75, 0, 0.02 * speed), (1, 0, 0)]}})

    def moves(name, frac):
        if name == 'idle': return sway()
        if name == 'run': return walk(1.8)
        if name == 'die':
            return {'torso': {'rotate': [(0, 0), (0.5, 20), (1, 90)], 'translate': [(0, 0, 0), (1, -0.2, -0.3)]},
                    'head': R([(0, 0), (1, -30)]), 'blade_arm': R([(0, 100), (0.4, 140), (1, 20)]),
                    'scythe': R([(0, -150), (1, -60)]), **{f'leg_{l}': R([(0, 0), (1, 30)]) for l in
                                                           ('back', 'front', 'back_far', 'front_far')}}
        if name == 'cast':
            h = frac[0]
            return sway({'wing': R([(0, 0), (h * 0.5, 25), (h, 40), (h + 0.2, 40), (1, 0)]),
                         'head': R([(0, 0), (h, 20), (1, 0)]), 'blade_arm': R([(0, 100), (h, 170), (1, 100)]),
                         'blade_arm_far': R([(0, 95), (h, 160), (1, 95)])})
        ak, sk, tk = [(0, 100)], [(0, -150)], [(0, 0)]
        for h in frac:
            w = ak[-1][0] + (h - ak[-1][0]) * 0.6
            ak += [(w, 170), (h, 40), (min(h + 0.1, 0.97), 50)]
            sk += [(w, -170), (h, -40), (min(h + 0.1, 0.97), -60)]
            tk += [(w, 8), (h, -12), (min(h + 0.1, 0.97), -10)]
        ak.append((1, 100)); sk.append((1, -150)); tk.append((1, 0))
        return {'blade_arm': R(ak), 'scythe': R(sk), 'torso': R(tk), 'blade_arm_far': R(loop([95, 110])),
                'head': R([(0, 0), (frac[0], -10), (1, 0)])}

    beast_battle(fig, 'manis', moves)
    fig.animation('walk', 1.0, scaled(walk(1.0), 1.0, 1.0))
    fig.animation('stun', 0.8, scaled(sway({'head': R(loop([15, -15]))}), 0.8, 1.0))
    return fig


def centaur():
    fig = Figure('../art/monsters', MO)
    fig.bone('root', length=0.1)
    fig.bone('torso', 'root', y=0.56, length=0.4)
    fig.bone('tail', 'torso', x=-0.76, y=0.14)
    quad_leg_bones(fig, {'back_far': -0.62, 'front_far': -0.06, 'back': -0.66, 'front': -0.10}, -0.04, 0.26, 0.26)
    fig.bone('chest', 'torso', length=0.4, rot=90)
    fig.bone('head', 'chest', x=0.40, y=-0.01, length=0.6)
    fig.bone('headpos', 'head', x=0.6)
    for side, sign in (('front', 1), ('back', -1)):
        fig.bone(f'upper_arm_{side}', 'chest', x=0.36, y=-sign * 0.08, rot=180, length=0.2)
        fig.bone(f'lower_arm_{side}', f'upper_arm_{side}', x=0.2, length=0.19)
        fig.bone(f'hand_{side}', f'lower_arm_{side}', x=0.19, length=0.08)
    fig.slot('tail', 'tail', 'tail')
    quad_leg_slots(fig)
    fig.slot('body', 'torso', 'body')
    for s in ('upper_arm_back', 'lower_arm_back', 'hand_back'):
        fig.slot(s, s, s, BACK_TINT)
    fig.slot('torso', 'chest', 'torso')
    fig.slot('head', 'head', 'head')
    fig.slot('upper_arm_front', 'upper_arm_front', 'upper_arm_front')
    fig.slot('lower_arm_front', 'lower_arm_front', 'lower_arm_front')
    fig.slot('weapon', 'hand_front', 'weapon')
    fig.slot('hand_front', 'hand_front', 'hand_front')
    fig.attach('default', 'tail', 'centaur_tail')
    quad_leg_skins(fig, 'centaur')
    fig.attach('default', 'body', 'centaur_body')
    fig.attach('default', 'torso', 'centaur_torso')
    fig.attach('default', 'head', 'centaur_head')
    for side in ('front', 'back'):
        for part in ('upper_arm', 'lower_arm', 'hand'):
            fig.attach('default', f'{part}_{side}', f'male_{part}_tan', folder='../dwellers/')
    fig.weapon('default', 'weapon_bow', '../dwellers/')
    weapon_sets(fig, '../dwellers/')
    shin = [-5, 0, 0, -10, -45, -55, -25, -10]
    gshin = [0, 0, -10, -30, -75, -85, -40, -10]

    def upper(m):
        """The rider's half from a standing motion: the chest takes the torso's keys."""
        out = {}
        for bone, kinds in m.items():
            if bone.startswith(('upper_leg', 'lower_leg', 'foot')) or bone == 'root': continue
            out['chest' if bone == 'torso' else bone] = kinds
        return out

    def body(bob):
        return {'torso': T([(0, 0, 0), (0.25, 0, bob), (0.5, 0, 0), (0.75, 0, bob), (1, 0, 0)]),
                'tail': R(loop([6, -6]))}

    def moves(name, frac):
        if name == 'idle': return merge(upper(human_idle()), {'tail': R(loop([-4, 6, -2, 8]))})
        if name == 'run': return merge(quad_motion(QUAD_RUN_THIGH, gshin, QUAD_GALLOP, body(0.05)), upper(guard()))
        if name == 'die':
            return {'torso': {'rotate': [(0, 0), (0.4, 10), (1, 0)],
                              'translate': [(0, 0, 0), (0.4, 0, 0.04), (1, -0.05, -0.36)]},
                    'chest': R([(0, 0), (0.5, 20), (1, 60)]), 'head': R([(0, 0), (1, 20)]),
                    **{f'leg_{l}': R([(0, 0), (0.7, 70), (1, 85)]) for l in ('back', 'front', 'back_far', 'front_far')},
                    **{f'shin_{l}': R([(0, 0), (1, -150)]) for l in ('back', 'front', 'back_far', 'front_far')},
                    'upper_arm_front': R([(0, 0), (1, 40)]), 'upper_arm_back': R([(0, 0), (1, 30)])}
        if name == 'attack_r': return upper(shoot(frac[0] * 0.6, frac[0]))
        if name in ('attack_m', 'cast'): return upper(spell(frac[0] * 0.6, frac[0]))
        if name == 'attack_t_boss':
            rear = frac[0] * 0.6
            return merge(upper(double_strike(frac)),
                         {'torso': {'rotate': [(0, 0), (rear, 14), (frac[0], 0), (1, 0)]},
                          'leg_front': R([(0, 0), (rear, 70), (frac[0], 0), (1, 0)]),
                          'leg_front_far': R([(0, 0), (rear, 60), (frac[0], 0), (1, 0)]),
                          'shin_front': R([(0, 0), (rear, -90), (frac[0], 0), (1, 0)]),
                          'shin_front_far': R([(0, 0), (rear, -80), (frac[0], 0), (1, 0)])})
        return upper(strike(frac[0] * 0.55, frac[0], up=160))

    beast_battle(fig, 'centaur', moves)
    fig.animation('walk', 1.2, scaled(merge(quad_motion(QUAD_WALK_THIGH, shin, QUAD_WALK, body(0.015)),
                                            upper(human_idle())), 1.2, 1.0))
    fig.animation('stun', 0.8, scaled(upper(human_stun()), 0.8, 1.0))
    return fig


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    people = {'male': (grown_up('male'), 'The man: body, faces, hair, beards, clothes, armour and weapons, and his moves.'),
              'female': (grown_up('female'), 'The woman: body, faces, hair, clothes, pregnancy, armour and weapons, '
                                             'and her moves.'),
              'child': (child(), 'A child: the body shared by boys and girls, dressed by the boy_ and girl_ skins.'),
              'ghost_male': (ghost('male'), 'The see-through man shown while a dweller is dragged.'),
              'ghost_female': (ghost('female'), 'The see-through woman shown while a dweller is dragged.'),
              'monster_zombie': (standing_monster('monster_zombie'), 'The zombie.'),
              'imp': (standing_monster('imp', scale=0.8), 'The imp, small, on bat wings.'),
              'skeleton': (standing_monster('skeleton', 'weapon_blade'), 'The skeleton warrior, sword in hand.'),
              'mummy': (standing_monster('mummy'), 'The mummy.'),
              'stone': (standing_monster('stone', scale=1.3), 'The stone golem.'),
              'wolf': (wolf(), 'The wolf.'), 'manis': (manis(), 'The giant mantis.'),
              'centaur': (centaur(), 'The centaur archer.')}
    for name, (fig, comment) in people.items():
        fig.write(f'{OUT}/{name}.skeleton', comment)
