#!/usr/bin/env python3
"""Builds data/ECO.TXT from an ECO classification file in PGN.

Each game of the input carries [ECO], [Opening] and, for some, [Variation]
tags. The first game of each code names it: its opening, and its variation
after a comma when it has one. The output holds one line per code, the code,
a TAB and the description, in code order, under a comment header.

usage: make_eco_table.py [INPUT.pgn] [OUTPUT]
defaults: /usr/share/pgn-extract/eco.pgn (Debian's pgn-extract package) and
data/ECO.TXT beside this script's folder.
"""
import os
import re
import sys

TAG = re.compile(r'^\[(\w+)\s+"((?:[^"\\]|\\.)*)"\]\s*$')
CODE = re.compile(r'^[A-E][0-9][0-9]$')
MAX_LINE = 255


def read_games(text):
    """Yields the tags of each game as a dictionary."""
    tags = {}
    depth = 0
    for line in text.splitlines():
        # Skip brace comments that span lines (the file opens with one).
        if depth or line.startswith('{'):
            depth += line.count('{') - line.count('}')
            continue
        match = TAG.match(line.strip())
        if match:
            tags[match.group(1)] = match.group(2).replace('\\"', '"').replace('\\\\', '\\')
        elif tags and line.strip():
            yield tags
            tags = {}
    if tags:
        yield tags


def describe(tags):
    text = tags.get('Opening', '').strip()
    variation = tags.get('Variation', '').strip()
    if variation:
        text = text + ', ' + variation if text else variation
    return ' '.join(text.replace('\t', ' ').split())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    source = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/pgn-extract/eco.pgn'
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, '..', 'data', 'ECO.TXT')
    with open(source, encoding='latin-1') as stream:
        games = list(read_games(stream.read()))

    descriptions = {}
    for tags in games:
        code = tags.get('ECO', '')
        if CODE.match(code) and code not in descriptions and describe(tags):
            descriptions[code] = describe(tags)

    missing = [f'{letter}{n:02d}' for letter in 'ABCDE' for n in range(100)
               if f'{letter}{n:02d}' not in descriptions]
    if missing:
        sys.exit(f'no description for {len(missing)} codes, e.g. {missing[:5]}')

    lines = ['* ECO opening codes and their descriptions: the code, a TAB and the',
             '* description, one code a line. Lines beginning with "*" are comments.',
             f'* Made by scripts/make_eco_table.py from {os.path.basename(source)}.']
    for code in sorted(descriptions):
        lines.append((code + '\t' + descriptions[code])[:MAX_LINE])
    with open(target, 'w', encoding='latin-1', newline='\n') as stream:
        stream.write('\n'.join(lines) + '\n')
    print(f'{target}: {len(descriptions)} codes')


if __name__ == '__main__':
    main()
