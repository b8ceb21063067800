// The title screen as the peers draw it, from the game's own list (tools/picture_list.cpp, which
// the web build writes to build/web/pictures.json): the pictures the main timeline's frame
// labelled "playpage" places, each child clip at its first frame, with their stage matrices, and
// the snow's flake pictures and count.
//
//   node title_pictures.mjs PICTURE_LIST        prints the JSON
//   node title_pictures.mjs PICTURE_LIST --text prints "svg a b c d tx ty x y w h" lines and
//                                               "flake svg count" (for the desktop peer)
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

export function titlePictures(pictureList) {
  return JSON.parse(readFileSync(pictureList, 'utf8')).screen;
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
