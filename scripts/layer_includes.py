#!/usr/bin/env python3
"""Checks that every #include under src/ points to the same layer or one below it.

The layers come from the build (cmake/QuilletLayers.cmake) as --folders FOLDER=NAME=RANK, one
per folder under src/; a file belongs to the layer of the longest folder that holds it.
--consumers NAME=A,B says that only layers A and B may include layer NAME (nothing: tests
only); --exports NAME=HEADER,... names the only headers of NAME that other layers may include.
--counts prints, for each layer, how many includes it makes into each layer instead of
checking. The exit status is 1 when an include breaks one of these rules (upward includes
count those into another layer of the same rank, such as one host into another), 2 on bad
arguments.
"""
import argparse
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = {'.h', '.hpp', '.cpp', '.cc'}


def parse_table(entries, option):
    table = {}
    for entry in entries:
        name, separator, values = entry.partition('=')
        if not separator:
            sys.exit(f'layer_includes: bad --{option} "{entry}", expected NAME=VALUE,...')
        table[name] = {value for value in values.split(',') if value}
    return table


def parse_layers(entries):
    layers = []
    for entry in entries:
        try:
            folder, name, rank = entry.split('=')
            layers.append((folder.strip('/'), name, int(rank)))
        except ValueError:
            sys.exit(f'layer_includes: bad --folders "{entry}", expected FOLDER=NAME=RANK')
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
    parser.add_argument('--folders', action='append', default=[], required=True)
    parser.add_argument('--consumers', action='append', default=[])
    parser.add_argument('--exports', action='append', default=[])
    parser.add_argument('--counts', action='store_true', help='print include counts between layers')
    arguments = parser.parse_args()
    layers = parse_layers(arguments.folders)
    consumers = parse_table(arguments.consumers, 'consumers')
    exports = parse_table(arguments.exports, 'exports')

    counts = collections.defaultdict(collections.Counter)
    ranks = {}
    broken = []
    for relative, line, (owner, owner_rank), (target, target_rank), included in scan(arguments.source_root, layers):
        ranks[owner], ranks[target] = owner_rank, target_rank
        counts[owner][target] += 1
        if target == owner:
            continue
        where = f'{relative}:{line}: {owner} includes "{included}"'
        if target_rank >= owner_rank:
            broken.append(f'{where} of {target}, whose rank {target_rank} is not below {owner_rank}')
        elif target in consumers and owner not in consumers[target]:
            broken.append(f'{where}: only {", ".join(sorted(consumers[target])) or "tests"} may use {target}')
        elif target in exports and included not in exports[target]:
            broken.append(f'{where}: {target} offers other layers only {", ".join(sorted(exports[target]))}')

    if arguments.counts:
        for owner in sorted(counts, key=lambda name: (ranks[name], name)):
            into = ', '.join(f'{target} {number}' for target, number in
                             sorted(counts[owner].items(), key=lambda item: (ranks[item[0]], item[0])))
            print(f'{owner} (rank {ranks[owner]}): {into}')
        return 0
    for message in broken:
        print(message)
    if broken:
        print(f'{len(broken)} include(s) break the layering')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
