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

// waitForStatus, started again when the page reloads itself meanwhile.
async function waitAcrossReloads(page, test) {
  for (;;) {
    try {
      return await waitForStatus(page, test);
    } catch (e) {
      if (!/context was destroyed|navigat/i.test(String(e.message))) throw e;
      await page.waitForLoadState('domcontentloaded');
    }
  }
}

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

// Left out of make test until it is steady: in headless Chromium the reload
// that should bring the waiting worker in sometimes never commits (seen
// with the machine nearly idle). ZUVY_WEB_UPDATE_TEST=1 runs it.
const updateTest = process.env.ZUVY_WEB_UPDATE_TEST === '1'
  ? {} : { skip: 'the reload into a waiting worker can stall; ZUVY_WEB_UPDATE_TEST=1 runs it' };

test('a new version replaces the cached one whole, at the next start', updateTest, async () => {
  const root = assemble('update');
  const { server, url } = await serve(root);
  try {
    const { page } = await phone();
    await page.goto(url);
    await waitForStatus(page, firstFrame);
    await controlled(page);
    const files = ['page.js', 'zuvy.js'];
    const read = () => page.evaluate(async (names) => {
      const out = {};
      for (const n of names) out[n] = (await (await fetch(n)).text()).slice(-40);
      return out;
    }, files);
    const v1 = await read();

    // The server gets a new build: both files change.
    for (const f of files) fs.appendFileSync(path.join(root, f), '\n// the next build\n');
    execFileSync('bash', [path.join(repoRoot, 'scripts/web/write-service-worker.sh'), root]);

    // The running page finds the new worker and it waits; meanwhile the old
    // version's files are what this page gets, every one of them.
    const state = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      await r.update();
      const w = r.installing || r.waiting;
      if (!w) return 'no new worker';
      const settled = ['installed', 'activated', 'redundant'];
      if (settled.includes(w.state)) return w.state;
      return new Promise((resolve) => {
        w.addEventListener('statechange', () => { if (settled.includes(w.state)) resolve(w.state); });
      });
    });
    assert.equal(state, 'installed');
    assert.deepEqual(await read(), v1);

    // A later start takes the new version before the module starts, whole:
    // every start loads one version's files, never a mix.
    let seen;
    for (let start = 0; start < 10; start++) {
      // The page may reload itself once more to take the new version.
      await page.reload({ waitUntil: 'commit' });
      await waitAcrossReloads(page, firstFrame);
      seen = await read();
      const isNew = files.map((f) => /the next build/.test(seen[f]));
      assert.ok(isNew.every((x) => x === isNew[0]), `a mix of versions: ${JSON.stringify(seen)}`);
      if (isNew[0]) break;
    }
    for (const f of files) assert.match(seen[f], /the next build/);
  } finally {
    await closeServer(server);
  }
});
