#!/usr/bin/env bash
# usage: tools/new_user_run.sh [WIDTHxHEIGHT...]
# Plays the game as a new player in a virtual display, once at each window size (1280x720, 1024x768 and 2400x1080
# unless others are named), with mouse clicks: an empty data folder, the intro story skipped, a dweller carried into
# the gold mine, a treasury built from the build menu, the gold mine's produce collected, the throne room upgraded, the
# settings. Each step leaves a
# picture in build/shots/new_user/<size>_<step>.png to look at, and the game's log beside them. Fails when the game
# does not start, a step finds nothing to click, or the game logs an error. VORN_DISPLAY names the first virtual
# display (91 unless given), so that runs at different sizes can go side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/build.sh
install_packages
build release vorn vorn-sandbox >&2

shots=build/shots/new_user
mkdir -p "$shots"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 1024x768 2400x1080)

xvfb_pid= game_pid= data=
stop() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$game_pid" ] || wait "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || wait "$xvfb_pid" 2>/dev/null || true
    [ -z "$data" ] || rm -rf "$data"
    game_pid= xvfb_pid= data=
}
trap stop EXIT

# The interface is 720 units high, scaled to the window, and as wide as the window's shape makes it. A point is given
# in units from the left or right edge (a negative x counts from the right, "c" before it from the middle) and from
# the bottom.
tap() {
    local units_x=$1 units_y=$2 scale across x y
    scale=$(echo "$height / 720" | bc -l)
    across=$(echo "$width / $scale" | bc -l)
    if [ "${units_x:0:1}" = c ]; then units_x=$(echo "$across / 2 + ${units_x:1}" | bc -l)
    elif [ "${units_x:0:1}" = - ]; then units_x=$(echo "$across + $units_x" | bc -l); fi
    x=$(printf '%.0f' "$(echo "$units_x * $scale" | bc -l)")
    y=$(printf '%.0f' "$(echo "$height - $units_y * $scale" | bc -l)")
    click "$x" "$y"
}
# On a screen at least twice as wide as high the home screen's right side keeps 90 units clear of a phone's
# notch (as measured on the pictures): a point of it from the right edge moves in by as much.
tap_hud() {
    local units_x=$1
    if [ "$width" -ge $((2 * height)) ] && [ "${units_x:0:1}" = - ]; then units_x=$((units_x - 90)); fi
    tap "$units_x" "$2"
}
# A click at a point of the window, in pixels from the top left.
click() {
    xdotool mousemove --sync "$1" "$2" click 1
}
# Where a colour covers a patch of a picture, in pixels from the top left: the lowest such patch, looked for every
# fourth pixel (or at the share of pixels given last, in percent), each channel within the tolerance (8 unless given).
# With "ringed", the highest patch with the near-white of a marker's bubble beside it; with "largest", the patch that
# covers most, so that a prop of the same colour in another room is passed over. Nothing when the colour is not there.
find_colour() {
    convert "$1" -sample "${5:-25}%" txt:- | python3 -c '
import re, sys
want = tuple(int(v) for v in sys.argv[1].split(","))
slack = int(sys.argv[2])
ringed = sys.argv[3] == "ringed"
reach = 15 * 25 // int(sys.argv[4])
pixels = {}
for line in sys.stdin:
    m = re.match(r"(\d+),(\d+): \((\d+),(\d+),(\d+)", line)
    if m:
        pixels[(int(m.group(1)), int(m.group(2)))] = tuple(int(m.group(3 + i)) for i in range(3))
def white(p):
    # The bubble is a warm off-white, lighter than any wall.
    c = pixels.get(p)
    return c is not None and min(c) >= 210 and max(c) - min(c) <= 30
hits = [p for p, c in pixels.items() if all(abs(c[i] - want[i]) <= slack for i in range(3))]
if ringed:
    # Markers stand over the rooms, between the top bar and the action bar.
    high = max(y for _, y in pixels)
    hits = [(x, y) for x, y in hits if high * 0.25 < y < high * 0.8 and
            any(white((x + dx, y + dy)) for dx in range(-3, 4) for dy in range(-3, 4))]
if hits and sys.argv[3] == "largest":
    # Patches grow by their bounding boxes: a wall is read row by row, each row starting far from where the last ended.
    patches = []
    for p in hits:
        for patch in patches:
            box = patch["box"]
            if box[0] - reach <= p[0] <= box[2] + reach and box[1] - reach <= p[1] <= box[3] + reach:
                patch["points"].append(p)
                patch["box"] = (min(box[0], p[0]), min(box[1], p[1]), max(box[2], p[0]), max(box[3], p[1]))
                break
        else:
            patches.append({"points": [p], "box": (p[0], p[1], p[0], p[1])})
    near = max(patches, key=lambda patch: len(patch["points"]))["points"]
elif hits:
    # A marker stands high in its room; anything else, low.
    low = min(hits, key=lambda p: p[1]) if ringed else max(hits, key=lambda p: p[1])
    near = [p for p in hits if abs(p[0] - low[0]) < reach and abs(p[1] - low[1]) < reach]
if hits:
    print(sum(p[0] for p in near) * 100 // int(sys.argv[4]) // len(near),
          sum(p[1] for p in near) * 100 // int(sys.argv[4]) // len(near))
' "$2" "${3:-8}" "${4:-}" "${5:-25}"
}
# Where Brina is, in pixels from the top left: her dress is the only violet below the home screen's top bar, whatever
# the light of the room she stands in. Nothing when she is not to be seen.
find_brina() {
    # Only the castle's band is read, as raw bytes, which keeps the look short while she may be walking off.
    local top=$((height * 3 / 10))
    convert "$1" -crop "${width}x$((height * 6 / 10))+0+$top" +repage -sample 50% -depth 8 rgb:- | python3 -c '
import sys
top, across = int(sys.argv[1]), int(sys.argv[2]) // 2
data = sys.stdin.buffer.read()
hits = []
for i in range(0, len(data) - 2, 3):
    r, g, b = data[i], data[i + 1], data[i + 2]
    if b > g + 50 and r > g + 20 and b > r + 15:
        pixel = i // 3
        hits.append((pixel % across * 2, pixel // across * 2 + top))
# The largest patch: a lamp or a banner may share the colour, but none is as large as a dress.
patches = []
for p in hits:
    for patch in patches:
        if abs(patch[0][0] - p[0]) < 24 and abs(patch[0][1] - p[1]) < 24:
            patch.append(p)
            break
    else:
        patches.append([p])
if patches:
    dress = max(patches, key=len)
    if len(dress) >= 3:
        print(sum(p[0] for p in dress) // len(dress), sum(p[1] for p in dress) // len(dress))
' "$top" "$width"
}
# A finger held on a point until it picks up what is there, then carried to another in small steps and lifted.
carry() {
    xdotool mousemove --sync "$1" "$2" mousedown 1
    sleep 0.8
    local step
    for step in $(seq 1 20); do
        xdotool mousemove --sync $(($1 + ($3 - $1) * step / 20)) $(($2 + ($4 - $2) * step / 20))
        sleep 0.03
    done
    sleep 0.3
    xdotool mouseup 1
}
shot() { import -window root "$shots/${width}x${height}_$1.png"; }
# Waits for the game to settle after a tap: fades, camera moves, the server's answers.
settle() { sleep "${1:-1.5}"; }

failed=0
display=${VORN_DISPLAY:-91}
for size in "${sizes[@]}"; do
    width=${size%x*} height=${size#*x}
    data=$(mktemp -d /tmp/vorn-new-user.XXXXXX)
    Xvfb ":$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

    log="$shots/${width}x${height}_game.log"
    build/vorn --data-dir "$data" --size "$size" >"$log" 2>&1 &
    game_pid=$!
    for _ in $(seq 120); do grep -q '^Ready' "$log" && break; sleep 0.5; done
    if ! grep -q '^Ready' "$log"; then
        echo "$size: the game never became ready; see $log" >&2
        failed=1
        stop
        continue
    fi

    # The window must have the focus, which no window manager gives it here: without one the game cancels every
    # touch, as a phone does when a call comes in. Gaining it cancels the touch of that moment too.
    xdotool windowfocus --sync "$(xdotool search --sync --name '^Vorn$' | head -1)"
    xdotool mousemove --sync $((width / 2)) $((height / 2))

    # A new account hears the story first; its skip button comes once the second part has been told. A second tap
    # in its place falls on nothing of the home screen.
    settle 2
    shot 01_story
    settle 12
    tap -106 669
    settle 4
    tap -106 669
    settle 3
    shot 02_home
    staffing_from=$SECONDS

    # Staff: Brina, in her violet dress, carried into the gold mine and dropped on the middle of its green walls,
    # the lowest of their colour. The finger picks up whoever is under it when it comes down, and a walking dweller
    # moves on while a picture is read, so the finger comes down only when two looks a moment apart find her where
    # she was, and right after the second. The mine stands still: it is found once, before her. A try counts once
    # she is seen in the mine; she is looked for for a minute, however often she walks off between two looks.
    shot 02_dwellers
    mine=$(find_colour "$shots/${width}x${height}_02_dwellers.png" 63,110,70)
    staffed= carries=0
    until [ -n "$staffed" ] || [ -z "$mine" ] || [ "$carries" -ge 6 ] || [ "$SECONDS" -ge $((staffing_from + 60)) ]; do
        read -r mine_x mine_y <<<"$mine"
        shot 02_dwellers
        brina=$(find_brina "$shots/${width}x${height}_02_dwellers.png")
        [ -n "$brina" ] || { settle 0.3; continue; }
        sleep 0.1
        shot 02_dwellers_again
        again=$(find_brina "$shots/${width}x${height}_02_dwellers_again.png")
        [ -n "$again" ] || continue
        read -r brina_x brina_y <<<"$brina"
        read -r again_x again_y <<<"$again"
        if [ $((brina_x - again_x)) -gt 3 ] || [ $((again_x - brina_x)) -gt 3 ]; then continue; fi
        carry "$again_x" "$again_y" "$mine_x" "$mine_y"
        carries=$((carries + 1))
        settle 8
        shot 02_staffed
        brina=$(find_brina "$shots/${width}x${height}_02_staffed.png")
        if [ -n "$brina" ]; then
            read -r brina_x brina_y <<<"$brina"
            # In the mine: beside the middle of its green, her dress a little below it, on the mine's floor.
            if [ $((brina_x - mine_x)) -lt $((width / 10)) ] && [ $((mine_x - brina_x)) -lt $((width / 10)) ] &&
                [ $((brina_y - mine_y)) -lt $((height / 20)) ] && [ $((mine_y - brina_y)) -lt $((height / 60)) ]; then
                staffed=1
            fi
        fi
    done
    if [ -z "$mine" ]; then
        echo "$size: the gold mine was not found on the screen" >&2
        failed=1
    elif [ -z "$staffed" ]; then
        echo "$size: Brina was never seen at work in the gold mine ($carries carried)" >&2
        failed=1
    else
        echo "$size: Brina is at work in the gold mine ($carries carried)"
    fi

    # Build: the menu, the treasury (the second card, which the starting lumber pays for), and a place for it.
    tap_hud -68 70
    settle
    shot 03_build_menu
    tap 462 312
    settle 2
    shot 04_places
    place=$(find_colour "$shots/${width}x${height}_04_places.png" 206,176,106)
    if [ -z "$place" ]; then
        echo "$size: no place to build was offered" >&2
        failed=1
    else
        read -r place_x place_y <<<"$place"
        click "$place_x" "$place_y"
        settle 2
        shot 05_building
        # The gold mine has made gold meanwhile: its marker is a coin in a white bubble over the mine.
        coin=$(find_colour "$shots/${width}x${height}_05_building.png" 248,198,82 12 ringed 50)
        if [ -n "$coin" ]; then
            read -r coin_x coin_y <<<"$coin"
            click "$coin_x" "$coin_y"
            settle
            shot 05_collected
        else
            echo "$size: no produce to collect was shown" >&2
            failed=1
        fi
        # The treasury takes ten seconds. Then the throne room, the lowest room of the red of its walls, goes up a
        # level: the other rooms wait for it.
        settle 12
        shot 06_built
        throne=$(find_colour "$shots/${width}x${height}_06_built.png" 138,47,52 8 largest)
        if [ -z "$throne" ]; then
            echo "$size: the throne room was not found on the screen" >&2
            failed=1
        else
            read -r throne_x throne_y <<<"$throne"
            click "$throne_x" "$throne_y"
            settle
            shot 07_throne_selected
            tap c54 60
            settle
            shot 08_upgrade_dialog
            tap c150 143
            settle
            shot 09_upgrading
        fi
    fi

    tap_hud -44 620
    settle
    shot 10_settings
    settle

    if grep -E '^\[(error|exception)\]' "$log" >&2; then
        echo "$size: the game logged errors; see $log" >&2
        failed=1
    fi
    stop
    display=$((display + 1))
done
exit "$failed"
