// The site around the module: the page's canvas and touch, the offline copy
// and how a new version takes over. Run against the stand-in module
// (fixtures/triangle), so they hold whatever the game draws.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import {
  repoRoot, openPhone, newProfileDir, serve, closeServer, waitForStatus, screenshotColours,
} from './harness.mjs';

const fixtureModule = process.env.ZUVY_WEB_FIXTURE || path.join(repoRoot, 'build/web-fixture');
const firstFrame = (s) => s.firstFrameDrawn;

// Each test assembles its own copy of the site, so one that changes files
// leaves the others alone.
function assemble(name) {
  const out = path.join(fixtureModule, 'sites', name);
  execFileSync('bash', [path.join(repoRoot, 'scripts/web/assemble-site.sh'), fixtureModule, out], { stdio: 'pipe' });
  return out;
}

let phones = [];
async function phone(profile = newProfileDir()) {
  const p = await openPhone(profile);
  phones.push(p);
  return p;
}
after(async () => {
  for (const p of phones) await p.context.close().catch(() => {});
});

function controlled(page) {
  return page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 180_000 });
}

test('the page fills the phone screen at a capped pixel ratio, draws and takes touch', async () => {
  const root = assemble('plain');
  const { server, url } = await serve(root);
  try {
    const { page, problems } = await phone();
    await page.goto(url);
    await waitForStatus(page, firstFrame);
    const v = await page.evaluate(() => ({
      css: [innerWidth, innerHeight],
      buffer: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      loadingShown: getComputedStyle(document.getElementById('loading')).display !== 'none',
    }));
    // 844x390 at the device's 3, held to 2.
    assert.deepEqual(v.css, [844, 390]);
    assert.deepEqual(v.buffer, [1688, 780]);
    await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).display === 'none');
    assert.ok((await screenshotColours(page)) >= 2, 'the drawn frame is one colour');

    await page.touchscreen.tap(400, 200);
    await waitForStatus(page, (s) => s.taps >= 1);
    assert.deepEqual(problems, []);
  } finally {
    await closeServer(server);
  }
});

test('after one visit the site loads with the network gone', async () => {
  const root = assemble('offline');
  const profile = newProfileDir();
  const { server, url } = await serve(root);
  const { context, page, problems } = await phone(profile);
  await page.goto(url);
  await waitForStatus(page, firstFrame);
  await controlled(page);
  await closeServer(server);
  await context.setOffline(true);
  await page.reload();
  await waitForStatus(page, firstFrame);
  assert.equal(await page.evaluate(() => window.zuvyPage.failed()), false);
  assert.deepEqual(problems.filter((p) => !/sw\.js|ServiceWorker/i.test(p)), []);
});

test('a new version replaces the cached one whole, at the next start', async () => {
  const root = assemble('update');
  const { server, url } = await serve(root);
  try {
    const { context, page } = await phone();
    await page.goto(url);
    await waitForStatus(page, firstFrame);
    await controlled(page);
    const files = ['page.js', 'zuvy.js'];
    const read = (p) => p.evaluate(async (names) => {
      const out = {};
      for (const n of names) out[n] = (await (await fetch(n)).text()).slice(-40);
      return out;
    }, files);
    const v1 = await read(page);

    // The server gets a new build: both files change.
    for (const f of files) fs.appendFileSync(path.join(root, f), '\n// the next build\n');
    execFileSync('bash', [path.join(repoRoot, 'scripts/web/write-service-worker.sh'), root]);

    // The running page finds the new worker, which takes over once it has
    // the whole new set; this page is still served the version it started
    // on, every file of it.
    const state = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      await r.update();
      const w = r.installing || r.waiting;
      if (!w) return r.active ? 'no new worker' : 'none';
      const settled = ['activated', 'redundant'];
      if (settled.includes(w.state)) return w.state;
      return new Promise((resolve) => {
        w.addEventListener('statechange', () => { if (settled.includes(w.state)) resolve(w.state); });
      });
    });
    assert.equal(state, 'activated');
    assert.deepEqual(await read(page), v1);

    // A page started now gets the new version whole, while the first still
    // gets its own; the first's next start is on the new one.
    const isNew = (seen) => files.map((f) => /the next build/.test(seen[f]));
    const second = await context.newPage();
    await second.goto(url);
    await waitForStatus(second, firstFrame);
    assert.deepEqual(isNew(await read(second)), [true, true]);
    assert.deepEqual(await read(page), v1);
    await page.goto(url);
    await waitForStatus(page, firstFrame);
    assert.deepEqual(isNew(await read(page)), [true, true]);
  } finally {
    await closeServer(server);
  }
});
