#!/usr/bin/env node
// Draws the app icons (a sand-coloured paw on the page's olive) with ImageMagick:
//   node web/icons/make-icons.mjs
// writes icon-192.png and icon-512.png beside this script. The paw stays inside the middle
// 60 % so the icons also serve as maskable icons (a launcher may cut to a circle or a rounded square).

import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
const OLIVE = '#545243';
const SAND = '#decfad';
const EDGE = '#fdf7e7';

for (const size of [192, 512]) {
  const s = (v) => (v * size / 512).toFixed(1); // the drawing is laid out on 512 px
  const ellipse = (cx, cy, rx, ry, angle = 0) =>
    `push graphic-context translate ${s(cx)},${s(cy)} rotate ${angle} ellipse 0,0 ${s(rx)},${s(ry)} 0,360 pop graphic-context`;
  const draw = [
    `fill ${SAND} stroke ${EDGE} stroke-width ${s(8)}`,
    ellipse(256, 310, 78, 64),
    ellipse(168, 222, 32, 42, -20),
    ellipse(226, 178, 32, 44, -6),
    ellipse(292, 178, 32, 44, 6),
    ellipse(348, 222, 32, 42, 20),
  ].join(' ');
  execFileSync('convert', ['-size', `${size}x${size}`, `xc:${OLIVE}`, '-draw', draw,
    '-strip', '-define', 'png:exclude-chunks=date,time', join(here, `icon-${size}.png`)]);
  console.log(`icon-${size}.png`);
}
