#!/usr/bin/env python3
"""Checks that every #include under src/ points to the same layer or one below it.

The layers come from the build (cmake/QuilletLayers.cmake) as --layer FOLDER=NAME=RANK, one
per folder under src/; a file belongs to the layer of the longest folder that holds it.
--counts prints, for each layer, how many includes it makes into each layer instead of
checking. The exit status is 1 when an include points upward (or into a layer of the same
rank that is not its own, such as one host into another), 2 on bad arguments.
"""
import argparse
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = {'.h', '.hpp', '.cpp', '.cc'}


def parse_layers(entries):
    layers = []
    for entry in entries:
        try:
            folder, name, rank = entry.split('=')
            layers.append((folder.strip('/'), name, int(rank)))
        except ValueError:
            sys.exit(f'layer_includes: bad --layer "{entry}", expected FOLDER=NAME=RANK')
    # Longest folder first, so platform/host/x11 wins over platform/host.
    return sorted(layers, key=lambda layer: len(layer[0]), reverse=True)


def layer_of(relative_path, layers):
    for folder, name, rank in layers:
        if relative_path == folder or relative_path.startswith(folder + '/'):
            return name, rank
    return None


def scan(source_root, layers):
    """Yields (file, line, from_layer, to_layer, included path) for every include between layers."""
    for path in sorted(source_root.rglob('*')):
        if path.suffix not in SOURCE_SUFFIXES:
            continue
        relative = path.relative_to(source_root).as_posix()
        owner = layer_of(relative, layers)
        if owner is None:
            continue
        text = path.read_text(encoding='utf-8', errors='replace')
        for match in INCLUDE.finditer(text):
            target = layer_of(match.group(1), layers)
            if target is None:
                continue  # a file beside this one, or a system header
            line = text.count('\n', 0, match.start()) + 1
            yield relative, line, owner, target, match.group(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--source-root', required=True, type=pathlib.Path)
    parser.add_argument('--layer', action='append', default=[], required=True)
    parser.add_argument('--counts', action='store_true', help='print include counts between layers')
    arguments = parser.parse_args()
    layers = parse_layers(arguments.layer)

    counts = collections.defaultdict(collections.Counter)
    ranks = {}
    upward = []
    for relative, line, (owner, owner_rank), (target, target_rank), included in scan(arguments.source_root, layers):
        ranks[owner], ranks[target] = owner_rank, target_rank
        counts[owner][target] += 1
        if target != owner and target_rank >= owner_rank:
            upward.append(f'{relative}:{line}: {owner} (rank {owner_rank}) includes "{included}" '
                          f'of {target} (rank {target_rank})')

    if arguments.counts:
        for owner in sorted(counts, key=lambda name: (ranks[name], name)):
            into = ', '.join(f'{target} {number}' for target, number in
                             sorted(counts[owner].items(), key=lambda item: (ranks[item[0]], item[0])))
            print(f'{owner} (rank {ranks[owner]}): {into}')
        return 0
    for message in upward:
        print(message)
    if upward:
        print(f'{len(upward)} include(s) point to a layer that is not below the including one')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
