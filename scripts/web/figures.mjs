// The browser build's figures, measured in Debian's headless Chromium at the
// phone viewport the tests use.
//
//   node scripts/web/figures.mjs startup [RUNS]   page open -> first drawn frame,
//                                                 the game beside the one-triangle page
//   node scripts/web/figures.mjs frames [FRAMES] [ARGS]
//                                                 the frame at the phone viewport
//                                                 (ARGS: the module's arguments, e.g. "--level 5")
//
// Run scripts/web/test.sh once first (it builds the stand-in module) and
// make web (the game's site in build/web).
import os from 'node:os';
import path from 'node:path';
import fs from 'node:fs';
import { execFileSync } from 'node:child_process';
import {
  repoRoot, openPhone, newProfileDir, serve, closeServer, waitForStatus, chromiumVersion,
} from '../../tests/web/harness.mjs';

const gameSite = process.env.ZUVY_WEB_SITE || path.join(repoRoot, 'build/web');
const triangleSite = path.join(repoRoot, 'build/web-fixture/sites/figures');

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
}
function percentile(xs, p) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)];
}
const load = () => os.loadavg().map((x) => x.toFixed(2)).join(' ');

// Milliseconds from the start of navigation to the moment the page sees the
// module report its first drawn frame, on a first visit (new profile).
async function firstFrameMs(url) {
  const { context, page } = await openPhone(newProfileDir());
  try {
    await page.goto(url);
    await waitForStatus(page, (s) => s.firstFrameDrawn);
    return await page.evaluate(() => performance.now());
  } finally {
    await context.close();
  }
}

async function startup(runs) {
  execFileSync('bash', [path.join(repoRoot, 'scripts/web/assemble-site.sh'),
    path.join(repoRoot, 'build/web-fixture'), triangleSite], { stdio: 'pipe' });
  const game = await serve(gameSite);
  const triangle = await serve(triangleSite);
  const times = { game: [], triangle: [] };
  try {
    console.log(`${chromiumVersion()}; load average before: ${load()}`);
    // Alternate the two so a change in the machine's load hits both alike.
    for (let i = 0; i < runs; i++) {
      times.triangle.push(await firstFrameMs(triangle.url));
      times.game.push(await firstFrameMs(game.url));
    }
  } finally {
    await closeServer(game.server);
    await closeServer(triangle.server);
  }
  const g = median(times.game);
  const t = median(times.triangle);
  console.log(`runs: ${runs}`);
  console.log(`game menu first frame: median ${g.toFixed(0)} ms (runs: ${times.game.map((x) => x.toFixed(0)).join(' ')})`);
  console.log(`one-triangle page:     median ${t.toFixed(0)} ms (runs: ${times.triangle.map((x) => x.toFixed(0)).join(' ')})`);
  console.log(`ratio: ${(g / t).toFixed(2)}; load average after: ${load()}`);
}

// Each frame's work (the module's main loop from its start to its end, timed
// with the hooks Emscripten's loop calls) and the interval between frames.
async function frames(count, args) {
  const site = await serve(gameSite);
  const { context, page } = await openPhone(newProfileDir());
  try {
    console.log(`${chromiumVersion()}; load average before: ${load()}`);
    await page.addInitScript(() => {
      window.__frames = { work: [], interval: [], start: 0, last: 0 };
      const f = window.__frames;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        set(m) {
          m.preMainLoop = () => { f.start = performance.now(); };
          m.postMainLoop = () => {
            const now = performance.now();
            f.work.push(now - f.start);
            if (f.last) f.interval.push(now - f.last);
            f.last = now;
          };
          Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
        },
      });
    });
    const query = args ? `?args=${encodeURIComponent(args)}` : '';
    await page.goto(site.url + query);
    const settle = 120; // the first frames build programs and upload textures
    await page.waitForFunction((n) => window.__frames.work.length >= n, settle + count,
      { polling: 1000, timeout: 0 });
    const f = await page.evaluate(() => window.__frames);
    const s = await page.evaluate(() => window.zuvyPage.status());
    const work = f.work.slice(settle, settle + count);
    const interval = f.interval.slice(settle, settle + count);
    console.log(`scene ${s && s.scene}, level ${s && s.level}, ${work.length} frames at 844x390 CSS px, ` +
      `buffer ${await page.evaluate(() => `${canvas.width}x${canvas.height}`)}`);
    console.log(`frame work:     median ${median(work).toFixed(2)} ms, p95 ${percentile(work, 95).toFixed(2)} ms`);
    console.log(`frame interval: median ${median(interval).toFixed(2)} ms, p95 ${percentile(interval, 95).toFixed(2)} ms`);
    console.log(`load average after: ${load()}`);
  } finally {
    await context.close();
    await closeServer(site.server);
  }
}

const [what, a, b] = process.argv.slice(2);
if (!fs.existsSync(path.join(gameSite, 'index.html'))) {
  console.error('figures: build/web is missing (run make web first)');
  process.exit(1);
}
if (what === 'startup') await startup(Number(a) || 7);
else if (what === 'frames') await frames(Number(a) || 600, b || '');
else {
  console.error('usage: figures.mjs startup [RUNS] | frames [FRAMES] [ARGS]');
  process.exit(2);
}
