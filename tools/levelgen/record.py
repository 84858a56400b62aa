#!/usr/bin/env python3
"""Records the solutions and the difficulty report of levels.

  tools/levelgen/record.py N ...        solve levels N ... and record them
  tools/levelgen/record.py --all        every level that has a scene
  tools/levelgen/record.py --table      print the committed report as a table
  tools/levelgen/record.py --check [N|D|S]  the world's bounds against the committed report
  tools/levelgen/record.py --map N|D|S      which levels of a world each grid pull wins

Runs `zorvane solve N ... --stats --json` and puts each level's shots into assets/solutions.json
and its report into assets/difficulty.json, replacing what was recorded for that level. Options:
--zorvane PATH (default build/zorvane), --workers K (default 4).

--check applies, to the levels of a world that exist, every bound the report test applies once the
world is complete, and prints only what breaks them (exit status 1 if anything does).
"""
import json, math, os, subprocess, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
SOLUTIONS = os.path.join(ROOT, 'assets', 'solutions.json')
REPORT = os.path.join(ROOT, 'assets', 'difficulty.json')
WORLDS = {'N': 0, 'D': 1, 'S': 2}
WORLD_NAMES = {'N': 'forest', 'D': 'desert', 'S': 'snow'}
# Each world's levels in play order, as the game numbers them.
WORLD_LEVELS = {'N': list(range(1, 13)) + list(range(113, 151)),
                'D': list(range(13, 25)) + list(range(213, 225)),
                'S': list(range(25, 37))}
ALL = sorted(n for levels in WORLD_LEVELS.values() for n in levels)
# What each world promises: opening levels a random pull must often win, closing levels it must
# rarely win, and the place (0-based) from which a third of the levels need two shots.
BOUNDS = {'N': (5, 10, 20), 'D': (3, 5, 12), 'S': (3, 5, 6)}
GRID_CAPACITY = 2  # no grid pull may win more levels of a world than this


def load(path):
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {e['level']: e for e in json.load(f)}


def play_order(entries, report):
    def key(level):
        r = report.get(level)
        return (WORLDS.get(r['world'], 9), r['shown']) if r else (9, level)
    return sorted(entries, key=key)


def save(path, entries, order):
    # One level a line, in play order, written whole or not at all.
    lines = [json.dumps(entries[level]) for level in order]
    tmp = path + '.tmp'
    with open(tmp, 'w') as f:
        f.write('[\n  ' + ',\n  '.join(lines) + '\n]\n')
    os.replace(tmp, path)


def table(report):
    print('| level | shown | random-pull win rate | fewest shots | for 3 stars | tolerance x | tolerance y |')
    print('|---|---|---|---|---|---|---|')
    for level in play_order(report, report):
        r = report[level]
        print(f"| {level} | {WORLD_NAMES[r['world']]} {r['shown']} | {100 * r['winRate']:.1f} % "
              f"({r['gridWins']}/{r['grid']}) | {r['fewestShots']} | {r['fewestShotsThreeStars']} | "
              f"±{r['toleranceX']:.3f} | ±{r['toleranceY']:.3f} |")


def scene_exists(level):
    return os.path.exists(os.path.join(ROOT, 'assets', 'scenes', f'LEVEL{level}.json'))


def ranks(values):
    # 1-based ranks, ties given their average rank.
    order = sorted(range(len(values)), key=lambda i: values[i])
    out = [0.0] * len(values)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and values[order[j + 1]] == values[order[i]]:
            j += 1
        for k in range(i, j + 1):
            out[order[k]] = (i + j) / 2 + 1
        i = j + 1
    return out


def rank_correlation(a, b):
    ra, rb = ranks(a), ranks(b)
    n = len(ra)
    if n < 2:
        return 0.0
    ma, mb = sum(ra) / n, sum(rb) / n
    cov = sum((x - ma) * (y - mb) for x, y in zip(ra, rb))
    va = sum((x - ma) ** 2 for x in ra)
    vb = sum((y - mb) ** 2 for y in rb)
    return cov / (va * vb) ** 0.5 if va > 0 and vb > 0 else 0.0


def median(values):
    v = sorted(values)
    n = len(v)
    return 0.0 if n == 0 else v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def world_rates(report, world):
    return [report[n]['winRate'] for n in WORLD_LEVELS[world] if n in report and scene_exists(n)]


def check(report, world):
    """Prints what breaks the bounds of `world` and returns the number of broken bounds."""
    levels = WORLD_LEVELS[world]
    first, last, multi_from = BOUNDS[world]
    total = len(levels)
    existing = [n for n in levels if scene_exists(n)]
    print(f'{WORLD_NAMES[world]}: {len(existing)} of {total} levels exist; '
          f'bounds as if all {total} did')
    broken = 0

    def fail(text):
        nonlocal broken
        broken += 1
        print('  FAIL ' + text)

    places, rates = [], []
    for level in existing:
        place = levels.index(level)
        r = report.get(level)
        if r is None:
            fail(f'level {level}: no report; record it')
            continue
        shown, rate = place + 1, r['winRate']
        places.append(place)
        rates.append(rate)
        if place < first and not rate > 0.15:
            fail(f'level {level} ({shown}): win rate {100 * rate:.1f} %, an opening level needs > 15 %')
        if place >= total - last and not rate < 0.03:
            fail(f'level {level} ({shown}): win rate {100 * rate:.1f} %, a closing level needs < 3 %')
        need = 0.05 if place < total // 2 else 0.025
        tx, ty = r['toleranceX'], r['toleranceY']
        if tx < need - 1e-9 or ty < need - 1e-9:
            fail(f'level {level} ({shown}): tolerance ±{tx:.3f} / ±{ty:.3f}, its half needs ±{need:.3f}')

    rho = rank_correlation(places, rates)
    print(f'  rank correlation {rho:+.2f} (needs <= -0.60)')
    if rho > -0.6:
        fail(f'rank correlation {rho:+.2f}: the win rate must fall across the world')

    later = [n for n in existing if levels.index(n) >= multi_from and n in report]
    two = [n for n in later if report[n]['fewestShots'] >= 2]
    need_two = -(-(total - multi_from) // 3)
    print(f'  two-shot levels from {levels[multi_from]} on: {len(two)} of {total - multi_from} '
          f'(needs {need_two}){": " + " ".join(map(str, two)) if two else ""}')
    if len(two) < need_two:
        fail(f'{need_two - len(two)} more levels from {levels[multi_from]} on must need two shots')

    won_by = {}
    for level in existing:
        for pull in report.get(level, {}).get('winningPulls', []):
            won_by.setdefault(tuple(pull), []).append(level)
    wins = sum(len(v) for v in won_by.values())
    grid = max((r['grid'] for n, r in report.items() if n in existing), default=0)
    print(f'  grid wins {wins} of at most {GRID_CAPACITY * grid} ({GRID_CAPACITY} levels a pull)')
    crowded = sorted(((pull, won) for pull, won in won_by.items() if len(won) > GRID_CAPACITY),
                     key=lambda kv: (-len(kv[1]), kv[0]))
    if crowded:
        fail(f'{len(crowded)} pulls win more than {GRID_CAPACITY} levels (pull: levels it wins):')
        for pull, won in crowded:
            print(f'    ({pull[0]:.3f}, {pull[1]:.3f}) {len(won)}: {" ".join(map(str, won))}')

    # Medians of the levels that exist so far; the test compares complete worlds only.
    mine = median(rates)
    codes = list(WORLD_LEVELS)
    at = codes.index(world)
    text = f'  median win rate {100 * mine:.1f} %'
    for other, must_be_lower in ((codes[at - 1] if at > 0 else None, True),
                                 (codes[at + 1] if at + 1 < len(codes) else None, False)):
        other_rates = world_rates(report, other) if other else []
        if not other_rates:
            continue
        theirs = median(other_rates)
        text += f'; {WORLD_NAMES[other]} {100 * theirs:.1f} %'
        if (must_be_lower and not mine < theirs) or (not must_be_lower and not theirs < mine):
            fail(f'median {100 * mine:.1f} % must be {"below" if must_be_lower else "above"} '
                 f'the {WORLD_NAMES[other]}\'s {100 * theirs:.1f} %')
    print(text)
    print(f'  {"clean" if broken == 0 else f"{broken} bounds broken"}')
    return broken


def pull_map(report, world):
    # Rows are launch angles, columns pull strengths; a cell lists the levels (as shown) that the
    # pull wins outright. A cell with more than GRID_CAPACITY levels breaks the world's bound, an
    # empty one is room for a new design.
    levels = [n for n in WORLD_LEVELS[world] if n in report]
    cells = {}
    for n in levels:
        for x, y in report[n]['winningPulls']:
            angle = round(math.degrees(math.atan2(-y, -x)))
            strength = round(math.hypot(x, y), 1)
            cells.setdefault((angle, strength), []).append(report[n]['shown'])
    strengths = [1.0, 1.1, 1.2, 1.3, 1.4, 1.5]
    print(f'{WORLD_NAMES[world]}: levels (as shown) won by each grid pull; * more than {GRID_CAPACITY}')
    print('angle ' + ''.join(f'{s:>16}' for s in strengths))
    for angle in range(75, -16, -3):
        row = []
        for s in strengths:
            won = cells.get((angle, s), [])
            text = ','.join(map(str, won)) + ('*' if len(won) > GRID_CAPACITY else '')
            row.append(f'{text or ".":>16}')
        print(f'{angle:>5} ' + ''.join(row))


def main(argv):
    zorvane, workers, levels = os.path.join(ROOT, 'build', 'zorvane'), '4', []
    args = iter(argv)
    for a in args:
        if a == '--zorvane':
            zorvane = next(args)
        elif a == '--workers':
            workers = next(args)
        elif a == '--check':
            worlds = [w for w in argv[argv.index(a) + 1:] if w in WORLDS] or list(WORLDS)
            report = load(REPORT)
            return 1 if sum([check(report, w) for w in worlds]) else 0
        elif a == '--map':
            world = next(args, 'N')
            if world not in WORLDS:
                print(__doc__, file=sys.stderr)
                return 2
            pull_map(load(REPORT), world)
            return 0
        elif a == '--table':
            table(load(REPORT))
            return 0
        elif a == '--all':
            scenes = os.path.join(ROOT, 'assets', 'scenes')
            levels += [n for n in ALL if os.path.exists(os.path.join(scenes, f'LEVEL{n}.json'))]
        elif a.isdigit():
            levels.append(int(a))
        else:
            print(__doc__, file=sys.stderr)
            return 2
    if not levels:
        print(__doc__, file=sys.stderr)
        return 2
    solutions, report = load(SOLUTIONS), load(REPORT)
    cmd = [zorvane, 'solve', *map(str, levels), '--stats', '--json', '--workers', workers]
    with subprocess.Popen(cmd, stdout=subprocess.PIPE, text=True) as proc:
        for line in proc.stdout:
            j = json.loads(line)
            stats = j.pop('stats')
            # Read the files again: another recording may have written other levels meanwhile.
            solutions, report = load(SOLUTIONS), load(REPORT)
            solutions[j['level']] = {k: j[k] for k in ('level', 'won', 'stars', 'shots')}
            report[j['level']] = {'level': j['level'], **{k: stats[k] for k in (
                'world', 'shown', 'winRate', 'gridWins', 'grid', 'fewestShots', 'fewestShotsThreeStars',
                'toleranceX', 'toleranceY', 'winningPulls')}}
            print(f"level {j['level']}: {'won' if j['won'] else 'NOT WON'}, {j['stars']} stars, "
                  f"{len(j['shots'])} shots, win rate {100 * stats['winRate']:.1f} %, "
                  f"tolerance ±{stats['toleranceX']:.3f} / ±{stats['toleranceY']:.3f}", flush=True)
            # Recorded as each level finishes, so an interrupted run keeps what it did.
            order = play_order(solutions, report)
            save(SOLUTIONS, solutions, order)
            save(REPORT, report, [n for n in order if n in report])
    return proc.returncode


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
