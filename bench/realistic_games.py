#!/usr/bin/env python3
"""Plays games of 70 to 80 plies with stockfish (a few thousand nodes a move,
often its second or third choice, so that games differ) and writes them as
two seed files for library_generate.py: PLAIN with bare movetext, and
ANNOTATED with the same games carrying evaluation comments and short
variations (the engine's second line). Moves go through pgn-extract, which
writes them as SAN.

usage: realistic_games.py COUNT PLAIN.pgn ANNOTATED.pgn [SEED]
"""
import random
import re
import shutil
import subprocess
import sys


class Engine:
    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.send('uci')
        self.wait('uciok')
        self.send('setoption name MultiPV value 3')
        self.send('setoption name Threads value 1')
        self.send('isready')
        self.wait('readyok')

    def send(self, line):
        self.process.stdin.write(line + '\n')
        self.process.stdin.flush()

    def wait(self, word):
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError('engine ended')
            lines.append(line)
            if line.startswith(word):
                return lines

    def lines(self, moves, nodes):
        """The engine's lines by rank: (score text, moves) of each."""
        self.send('position startpos moves ' + ' '.join(moves) if moves else 'position startpos')
        self.send('go nodes %d' % nodes)
        best = {}
        for line in self.wait('bestmove'):
            match = re.search(r' multipv (\d+) .*score (cp|mate) (-?\d+).* pv (.*)', line)
            if match:
                rank, value = int(match.group(1)), int(match.group(3))
                mate = match.group(2) == 'mate'
                # Centipawns for choosing; a mate counts as a large score.
                centipawns = (100000 - abs(value)) * (1 if value > 0 else -1) if mate else value
                text = '#%d' % value if mate else '%.2f' % (value / 100)
                best[rank] = (text, match.group(4).split(), centipawns)
        return [best[rank] for rank in sorted(best)]

    def quit(self):
        self.send('quit')
        self.process.wait()


def main():
    count, plain_path, annotated_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 7)
    engine = Engine(shutil.which('stockfish') or '/usr/games/stockfish')
    plain, annotated = [], []
    for game in range(count):
        target = rng.randrange(70, 81)
        moves, plain_text, annotated_text = [], [], []
        while len(moves) < target:
            lines = engine.lines(moves, 1500)
            if not lines:
                break  # mate or stalemate
            # Another choice than the best only when it costs little, so that
            # games stay games rather than blunder into early mates.
            playable = [rank for rank, line in enumerate(lines) if lines[0][2] - line[2] <= 60]
            pick = rng.choices(playable, weights=[70, 20, 10][:len(playable)])[0]
            move = lines[pick][1][0]
            number = '%d. ' % (len(moves) // 2 + 1) if len(moves) % 2 == 0 else ''
            plain_text.append(number + move)
            text = number + move
            if len(moves) % 4 == 3:
                text += ' {[%%eval %s] the engine line}' % lines[pick][0]
            if len(moves) % 8 == 5 and len(lines) > 1:
                other = next(line for rank, line in enumerate(lines) if rank != pick)
                head = '%d. ' % (len(moves) // 2 + 1) if len(moves) % 2 == 0 else '%d... ' % (len(moves) // 2 + 1)
                text += ' (' + head + ' '.join(other[1][:4]) + ')'
            annotated_text.append(text)
            moves.append(move)
        head = '[Event "Engine game"]\n[Round "%d"]\n[Result "*"]\n\n' % (game + 1)
        plain.append(head + ' '.join(plain_text) + ' *\n')
        annotated.append(head + ' '.join(annotated_text) + ' *\n')
    engine.quit()
    extract = shutil.which('pgn-extract') or '/usr/games/pgn-extract'
    for path, games in ((plain_path, plain), (annotated_path, annotated)):
        subprocess.run([extract, '-s', '-w1000', '-o', path], input='\n'.join(games), text=True, check=True,
                       stderr=subprocess.DEVNULL)


if __name__ == '__main__':
    main()
