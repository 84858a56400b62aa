#!/usr/bin/env python3
"""Records the solutions and the difficulty report of levels.

  tools/levelgen/record.py N ...        solve levels N ... and record them
  tools/levelgen/record.py --all        every level that has a scene
  tools/levelgen/record.py --table      print the committed report as a table

Runs `zorvane solve N ... --stats --json` and puts each level's shots into assets/solutions.json
and its report into assets/difficulty.json, replacing what was recorded for that level. Options:
--zorvane PATH (default build/zorvane), --workers K (default 4).
"""
import json, os, subprocess, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
SOLUTIONS = os.path.join(ROOT, 'assets', 'solutions.json')
REPORT = os.path.join(ROOT, 'assets', 'difficulty.json')
WORLDS = {'N': 0, 'D': 1, 'S': 2}
WORLD_NAMES = {'N': 'forest', 'D': 'desert', 'S': 'snow'}
ALL = list(range(1, 37)) + list(range(113, 151)) + list(range(213, 225))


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


def main(argv):
    zorvane, workers, levels = os.path.join(ROOT, 'build', 'zorvane'), '4', []
    args = iter(argv)
    for a in args:
        if a == '--zorvane':
            zorvane = next(args)
        elif a == '--workers':
            workers = next(args)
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
