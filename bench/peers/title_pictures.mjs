// The title screen as the peers draw it: the pictures the clip library places on the main
// timeline's frame labelled "playpage" (each child clip at its first frame), with their stage
// matrices, and the snow's flake pictures and count.
//
//   node title_pictures.mjs LIBRARY_DIR        prints the JSON
//   node title_pictures.mjs LIBRARY_DIR --text prints "svg a b c d tx ty x y w h" lines and
//                                              "flake svg count" (for the desktop peer)
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

export function titlePictures(libraryDir) {
  const classes = {};
  let root = 'Ads';
  for (const name of readdirSync(libraryDir).filter((f) => f.endsWith('.json')).sort()) {
    const file = JSON.parse(readFileSync(join(libraryDir, name), 'utf8'));
    Object.assign(classes, file.classes || {});
    if (file.root) root = file.root;
  }
  const times = (p, q) => [p[0] * q[0] + p[2] * q[1], p[1] * q[0] + p[3] * q[1], p[0] * q[2] + p[2] * q[3],
                           p[1] * q[2] + p[3] * q[3], p[0] * q[4] + p[2] * q[5] + p[4], p[1] * q[4] + p[3] * q[5] + p[5]];
  const placed = (key = {}) => {
    const r = (key.r || 0) * Math.PI / 180, sx = key.sx ?? 1, sy = key.sy ?? 1;
    return [Math.cos(r) * sx, Math.sin(r) * sx, -Math.sin(r) * sy, Math.cos(r) * sy, key.x || 0, key.y || 0];
  };
  const on = (item, frame) => !item.frames || (item.frames[0] <= frame && frame <= item.frames[1]);
  const pictures = [];
  let flakes = [];
  let flakeCount = 0;
  const walk = (name, frame, m, depth) => {
    const def = classes[name];
    if (!def || depth > 12) return;
    for (const item of def.items || []) {
      if (!on(item, frame)) continue;
      const key = (item.keys || []).find((k) => (k.f || 1) <= frame) || (item.keys || [])[0];
      const at = times(m, placed(key));
      if (item.kind === 'picture' && item.svg) pictures.push({ svg: item.svg, m: at, box: item.box });
      if (item.kind !== 'clip') continue;
      const fields = item.fields || {};
      if (typeof fields.flakeSamples === 'string') {
        flakes = fields.flakeSamples.split(',').map((s) => s.trim())
          .map((c) => ((classes[c] || {}).items || []).find((i) => i.kind === 'picture'))
          .filter(Boolean).map((i) => i.svg);
        flakeCount = fields.numOfFlakes || 600;
      }
      walk(item.class, 1, at, depth + 1);
    }
  };
  const frame = (classes[root].labels || {}).playpage || 2;
  walk(root, frame, [1, 0, 0, 1, 0, 0], 0);
  return { pictures, flakes, flakeCount };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const title = titlePictures(process.argv[2]);
  if (process.argv[3] === '--text') {
    for (const p of title.pictures) console.log([p.svg, ...p.m, ...p.box].join(' '));
    for (const f of title.flakes) console.log(`flake ${f} ${title.flakeCount}`);
  } else {
    console.log(JSON.stringify(title));
  }
}
