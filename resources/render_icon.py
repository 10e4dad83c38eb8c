#!/usr/bin/env python3
# Renders wgyrel.svg into wgyrel-16.png, wgyrel-32.png and wgyrel-48.png with ImageMagick's
# own drawing primitives (the SVG holds only filled polygons), at 8x and scaled down.
import re
import subprocess

svg = open('wgyrel.svg').read()
polys = re.findall(r'<polygon fill="([^"]+)"(?: stroke="([^"]+)" stroke-width="([^"]+)" '
                   r'stroke-linejoin="round")? points="([^"]+)"/>', svg)
S = 8


def scale(points):
    return ' '.join(f'{float(x) * S:.1f},{float(y) * S:.1f}'
                    for x, y in (p.split(',') for p in points.split()))


args = ['convert', '-size', f'{48 * S}x{48 * S}', 'xc:none', '-draw', 'stroke-linejoin round',
        '-stroke', '#303030', '-strokewidth', str(0.9 * S)]
for fill, stroke, width, points in polys:
    if fill == 'none':
        args += ['-fill', 'none', '-stroke', stroke, '-strokewidth', str(float(width) * S)]
    else:
        args += ['-fill', fill]
    args += ['-draw', f'stroke-linejoin round polygon {scale(points)}']
args += ['/tmp/wgyrel-icon-big.png']
subprocess.run(args, check=True)
for s in (16, 32, 48):
    subprocess.run(['convert', '/tmp/wgyrel-icon-big.png', '-filter', 'Lanczos', '-resize',
                    f'{s}x{s}', f'PNG32:wgyrel-{s}.png'], check=True)
