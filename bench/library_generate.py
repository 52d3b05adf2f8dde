#!/usr/bin/env python3
"""Builds a large PGN library for the library benchmarks by repeating the
games of library_seed.pgn with varied tags (events, sites, dates, rounds and
player names drawn from pools, so that the text pool stays realistic).

usage: library_generate.py SIZE_MB OUTPUT.pgn [SEED] [SEED_GAMES.pgn]
The seed games default to library_seed.pgn; realistic_plain.pgn and
realistic_annotated.pgn hold longer games (see realistic_games.py).
"""
import random
import re
import sys


def seed_games(path):
    text = open(path, 'rb').read().decode('latin-1')
    games = re.split(r'\n(?=\[Event )', text.strip())
    result = []
    for game in games:
        head, _, moves = game.partition('\n\n')
        tags = dict(re.findall(r'\[(\w+) "([^"]*)"\]', head))
        result.append((tags, moves.strip()))
    return result


def main():
    size = int(float(sys.argv[1]) * 1024 * 1024)
    out_path = sys.argv[2]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    games = seed_games(sys.argv[4] if len(sys.argv) > 4 else __file__.rsplit('/', 1)[0] + '/library_seed.pgn')
    players = ['Player %05d, %s' % (i, rng.choice('ABCDEFGHJKLMNPRSTW')) for i in range(20000)]
    events = ['Open %d' % i for i in range(3000)]
    sites = ['City %d' % i for i in range(800)]
    written = 0
    with open(out_path, 'wb') as out:
        while written < size:
            chunk = []
            for _ in range(2000):
                tags, moves = rng.choice(games)
                year = rng.randrange(1950, 2025)
                lines = [
                    '[Event "%s"]' % rng.choice(events),
                    '[Site "%s"]' % rng.choice(sites),
                    '[Date "%d.%02d.%02d"]' % (year, rng.randrange(1, 13), rng.randrange(1, 29)),
                    '[Round "%d"]' % rng.randrange(1, 14),
                    '[White "%s"]' % rng.choice(players),
                    '[Black "%s"]' % rng.choice(players),
                    '[Result "%s"]' % tags.get('Result', '*'),
                ]
                if 'ECO' in tags:
                    lines.append('[ECO "%s"]' % tags['ECO'])
                lines.append('[PlyCount "%s"]' % tags.get('PlyCount', '0'))
                lines.append('[WhiteElo "%d"]' % rng.randrange(1800, 2800))
                chunk.append('\n'.join(lines) + '\n\n' + moves + '\n\n')
            data = ''.join(chunk).encode('latin-1')
            out.write(data)
            written += len(data)


if __name__ == '__main__':
    main()
