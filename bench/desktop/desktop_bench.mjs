// Desktop launch measures under a virtual X server (Xvfb) beside the SDL2 + librsvg peer: the time
// from starting the program to its first frame shown (each prints a line saying so on standard
// error), and the peak memory (VmHWM) a few seconds later, the medians of a few launches each.
// Without a graphics card the game shows its window through SDL's software renderer, while the peer
// takes SDL's first choice, the GL renderer (there a GL rasteriser on the processor). So both are
// measured with each renderer asked for (SDL_RENDER_DRIVER) as well, and compared like for like.
//
//   node desktop_bench.mjs ESCAPE PEER PICTURES SVG_DIR [--quick]
//
// PICTURES is the peer's list of the title's pictures (bench/peers/title_pictures.mjs --text).
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [escape, peer, pictures, svgDir] = process.argv.slice(2);
const quick = process.argv.includes('--quick');
const kLaunches = quick ? 2 : 5;
const kSettleMs = 3000;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function peakKb(pid) {
  try {
    const line = readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith('VmHWM:'));
    return Number(line.split(/\s+/)[1]);
  } catch {
    return NaN;
  }
}

// One launch: ms to the first frame, peak memory in MB; the program is ended by SIGTERM (its
// window's close).
async function launch(command, args, env) {
  const started = performance.now();
  const child = spawn(command, args, { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let firstMs = NaN;
  let stderr = '';
  const shown = new Promise((done) => {
    child.stderr.on('data', (chunk) => {
      stderr += chunk;
      if (Number.isNaN(firstMs) && /first frame shown/.test(stderr)) {
        firstMs = performance.now() - started;
        done();
      }
    });
    child.on('exit', done);
  });
  await Promise.race([shown, sleep(30000)]);
  await sleep(kSettleMs);
  const peak = peakKb(child.pid) / 1024;
  const ended = new Promise((done) => child.on('exit', done));
  child.kill('SIGTERM');
  await Promise.race([ended, sleep(5000)]);
  if (child.exitCode === null) child.kill('SIGKILL');
  if (Number.isNaN(firstMs)) console.error(`${command}: no first frame shown\n${stderr}`);
  return { firstMs, peak };
}

const display = `:${90 + (process.pid % 100)}`;
const xvfb = spawn('Xvfb', [display, '-screen', '0', '1024x768x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
await sleep(1500);
const store = mkdtempSync(join(tmpdir(), 'escape-bench-'));
const env = { ...process.env, DISPLAY: display };
const rows = [];
try {
  const measure = async (command, args, extraEnv = {}) => {
    const runs = [];
    for (let i = 0; i < kLaunches; i++) runs.push(await launch(command, args, { ...env, ...extraEnv }));
    return { firstMs: median(runs.map((r) => r.firstMs)), peak: median(runs.map((r) => r.peak)) };
  };
  const software = { SDL_RENDER_DRIVER: 'software', SDL_FRAMEBUFFER_ACCELERATION: '0' };
  const peerRun = await measure(peer, [pictures, svgDir]);
  const peerSoftware = await measure(peer, [pictures, svgDir], software);
  const game = await measure(escape, ['--store', store]);
  const silent = await measure(escape, ['--store', store], { SDL_AUDIODRIVER: 'none-such' });
  const gameSoftware = await measure(escape, ['--store', store], software);
  const gl = await measure(escape, ['--store', store], { SDL_RENDER_DRIVER: 'opengl' });
  rows.push(['launch -> first frame shown, ms', game.firstMs, peerRun.firstMs]);
  rows.push(['launch -> first frame shown, no sound device, ms', silent.firstMs, peerRun.firstMs]);
  rows.push(['peak memory, MB', game.peak, peerRun.peak]);
  rows.push(['launch -> first frame shown, software renderer, ms', gameSoftware.firstMs, peerSoftware.firstMs]);
  rows.push(['peak memory, software renderer, MB', gameSoftware.peak, peerSoftware.peak]);
  rows.push(['launch -> first frame shown, GL renderer, ms', gl.firstMs, peerRun.firstMs]);
  rows.push(['peak memory, GL renderer, MB', gl.peak, peerRun.peak]);
} finally {
  xvfb.kill('SIGTERM');
  rmSync(store, { recursive: true, force: true });
}
const width = Math.max(...rows.map((r) => r[0].length));
console.log(`${'desktop (Xvfb)'.padEnd(width)}  ${'game'.padStart(8)}  ${'peer'.padStart(8)}  ratio  peer`);
for (const [what, game, peerValue] of rows) {
  const ratio = peerValue > 0 ? (game / peerValue).toFixed(2) + 'x' : 'n/a';
  console.log(`${what.padEnd(width)}  ${game.toFixed(0).padStart(8)}  ${peerValue.toFixed(0).padStart(8)}  ${ratio.padStart(5)}  SDL2 + librsvg`);
}
