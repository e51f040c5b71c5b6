// The game in the browser, played by touch alone at a phone's landscape
// viewport: every step waits on the state the module reports.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  repoRoot, openPhone, newProfileDir, serve, closeServer, waitForStatus, status, tap,
  touchHold, screenshotColours, colourAt, buttonCentre, PHONE, UPRIGHT,
} from './harness.mjs';

const site = process.env.ZUVY_WEB_SITE || path.join(repoRoot, 'build/web');
const shots = process.env.ZUVY_WEB_SHOTS || path.join(repoRoot, 'build/web-shots');
fs.mkdirSync(shots, { recursive: true });

const opened = [];
async function phone(profile = newProfileDir(), device = PHONE) {
  const p = await openPhone(profile, device);
  opened.push(p);
  return p;
}
after(async () => {
  for (const p of opened) await p.context.close().catch(() => {});
});

const onMenu = (s) => s.firstFrameDrawn && s.scene === 'MainGUi' && s.storage !== 'starting';
const shown = (page, objectPath) =>
  page.waitForFunction((p) => window.zuvyPage.buttonRect(p) !== null, objectPath, { polling: 'raf', timeout: 180_000 });

async function openMenu(page, url) {
  await page.goto(url);
  const s = await waitForStatus(page, onMenu);
  await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).display === 'none');
  return s;
}

// From the menu into level 1 with taps on the buttons the module reports.
async function enterLevel1(page) {
  for (const p of ['Canvas/MainMenu/PlayButton', 'Canvas/CharacterSelectPanel/SelectButton',
    'Canvas/EpisodeSelectPanel/Episode1', 'Canvas/LevelSelectPanel/Pages/Level01']) {
    await shown(page, p);
    await tap(page, p);
  }
  await waitForStatus(page, (s) => s.scene === 'qwerty' && s.level === 1);
  for (const p of ['Canvas/ActivityPanel/StartButton', 'Canvas/BasicControls/SkipButton']) {
    await shown(page, p);
    await tap(page, p);
  }
}

// The on-screen stick takes a finger in the screen's lower-left part; held
// pushed up, the girl walks level 1's path to its end.
async function walkToReward(page) {
  const { width, height } = page.viewportSize();
  const from = { x: Math.round(width * 0.18), y: Math.round(height * 0.75) };
  const lift = await touchHold(page, from, { x: from.x, y: from.y - Math.round(height * 0.25) });
  const f0 = (await status(page)).frame;
  await waitForStatus(page, (s, f) => s.frame > f + 30, f0);
  await page.screenshot({ path: path.join(shots, 'web-level.png') });
  await shown(page, 'Canvas/LevelEnd/RewardPanel/ClaimButton');
  await lift();
}

async function claimAndGoHome(page) {
  await tap(page, 'Canvas/LevelEnd/RewardPanel/ClaimButton');
  await shown(page, 'Canvas/LevelEnd/LevelPassed/Content/HomeButton');
  await tap(page, 'Canvas/LevelEnd/LevelPassed/Content/HomeButton');
  return waitForStatus(page, onMenu);
}

const kept = (s) => ({ balance: s.balance, progress: s.progress });

test('the menu draws with no console error', async () => {
  const { server, url } = await serve(site);
  try {
    const { page, problems } = await phone();
    const s = await openMenu(page, url);
    const shot = await page.screenshot({ path: path.join(shots, 'web-menu.png') });
    assert.ok((await screenshotColours(page, shot)) > 8, 'the menu is blank or one colour');
    // The picture fills the canvas: the orange Shop button is drawn where
    // the module says it is (drawn to a buffer of the wrong size, only a
    // corner of the picture shows, magnified).
    const shop = await buttonCentre(page, 'Canvas/MainMenu/ShopButton');
    const [r, g, b] = await colourAt(page, shot, shop.x, shop.y);
    assert.ok(r > 200 && g > 90 && g < 190 && b < 120, `the Shop button's centre shows rgb(${r}, ${g}, ${b})`);
    assert.equal(s.storage, 'persistent');
    assert.deepEqual(problems, []);

    await tap(page, 'Canvas/MainMenu/ShopButton');
    await shown(page, 'Canvas/Shop/ExtraCoinsButton');
    await page.screenshot({ path: path.join(shots, 'web-shop.png') });
    assert.deepEqual(problems, []);
  } finally {
    await closeServer(server);
  }
});

test('the buttons keep inside a notch and rounded corners the page reports', async () => {
  const { server, url } = await serve(site);
  try {
    const { page, problems } = await phone();
    await openMenu(page, url);
    const corner = 'Canvas/Header/MoreCoinsButton';
    const before = await page.evaluate((p) => window.zuvyPage.buttonRect(p), corner);
    assert.ok(before, 'no button in the menu header\'s upper-right corner');
    // A notch and a rounded corner reaching past the button's present edges,
    // as the page reads them from its probe of env(safe-area-inset-*).
    const { width } = page.viewportSize();
    const near = { left: 0, bottom: 0, top: Math.ceil(before.y) + 20, right: Math.ceil(width - before.x - before.w) + 20 };
    await page.evaluate((s) => {
      document.getElementById('safe-area').style.padding = `${s.top}px ${s.right}px ${s.bottom}px ${s.left}px`;
    }, near);
    await page.waitForFunction(([p, s]) => {
      const r = window.zuvyPage.buttonRect(p);
      return r && r.x >= s.left - 0.5 && r.y >= s.top - 0.5 && r.x + r.w <= window.innerWidth - s.right + 0.5
        && r.y + r.h <= window.innerHeight - s.bottom + 0.5;
    }, [corner, near], { polling: 'raf', timeout: 180_000 });
    await page.screenshot({ path: path.join(shots, 'web-menu-insets.png') });
    // Still a button where the module says: a tap inside its new rect opens the shop.
    await tap(page, corner);
    await shown(page, 'Canvas/Shop/ExtraCoinsButton');
    assert.deepEqual(problems, []);
  } finally {
    await closeServer(server);
  }
});

test('touch alone wins level 1 and claims its reward; a reload and a new browser keep it', async () => {
  const { server, url } = await serve(site);
  const profile = newProfileDir();
  try {
    let { context, page, problems } = await phone(profile);
    const start = await openMenu(page, url);
    await enterLevel1(page);
    await walkToReward(page);
    const home = await claimAndGoHome(page);
    assert.ok(home.balance > start.balance, `balance ${start.balance} -> ${home.balance}`);
    assert.ok(home.progress > start.progress, `progress ${start.progress} -> ${home.progress}`);

    // Everything has reached IndexedDB (the module says so within its bound).
    await waitForStatus(page, (s) => s.unsaved === 0);
    await page.reload();
    assert.deepEqual(kept(await waitForStatus(page, onMenu)), kept(home));
    assert.deepEqual(problems, []);

    await context.close();
    ({ context, page, problems } = await phone(profile));
    await openMenu(page, url);
    assert.deepEqual(kept(await status(page)), kept(home));
    assert.deepEqual(problems, []);
  } finally {
    await closeServer(server);
  }
});

test('with the network cut after one visit, the page reloads and plays level 1', async () => {
  const { server, url } = await serve(site);
  const { context, page } = await phone();
  await openMenu(page, url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 180_000 });
  await closeServer(server);
  await context.setOffline(true);
  await page.reload();
  await waitForStatus(page, onMenu);
  await enterLevel1(page);
  const f0 = (await status(page)).frame;
  const s = await waitForStatus(page, (x, f) => x.frame > f + 10 && !x.paused, f0);
  assert.equal(s.level, 1);
});

test('held upright, the phone shows the turn-your-phone screen and the level waits behind it', async () => {
  const { server, url } = await serve(site);
  try {
    const { page, problems } = await phone();
    await openMenu(page, url);
    await enterLevel1(page);
    await waitForStatus(page, (s) => !s.paused && !s.orientationBlocked);

    await page.setViewportSize(UPRIGHT.viewport);
    const blocked = await waitForStatus(page, (s) => s.orientationBlocked && s.paused);
    assert.equal(blocked.level, 1);
    // Frames still come (the screen is drawn) while the level stays paused.
    await waitForStatus(page, (s, f) => s.frame > f + 10, blocked.frame);
    assert.equal((await status(page)).paused, true);
    assert.ok((await screenshotColours(page)) > 1);

    await page.setViewportSize(PHONE.viewport);
    await waitForStatus(page, (s) => !s.orientationBlocked);
    assert.deepEqual(problems, []);
  } finally {
    await closeServer(server);
  }
});

test('with storage refused the game plays in memory and says so', async () => {
  const { server, url } = await serve(site);
  try {
    const { page } = await phone();
    // What a private window or a refused permission looks like to the page:
    // both kinds of lasting storage fail to open.
    await page.addInitScript(() => {
      const refuse = () => { throw new DOMException('storage refused', 'SecurityError'); };
      Object.defineProperty(window, 'indexedDB', { get: refuse, configurable: true });
      if (navigator.storage) {
        navigator.storage.getDirectory = () => Promise.reject(new DOMException('storage refused', 'SecurityError'));
        navigator.storage.persist = () => Promise.resolve(false);
      }
    });
    const s = await openMenu(page, url);
    assert.equal(s.storage, 'memory');
    assert.ok(s.notice && s.notice.length > 0, 'no notice that progress is not kept');
    assert.equal(await page.evaluate(() => window.zuvyPage.failed()), false);
    await enterLevel1(page);
    await waitForStatus(page, (x) => x.level === 1 && !x.paused);
  } finally {
    await closeServer(server);
  }
});

// The label under the settings screen's title, once it says `text`.
const lineSays = (page, text) => page.waitForFunction(
  (t) => window.zuvyPage.text('Canvas/SettingsScreen/BackupLine') === t, text, { polling: 'raf', timeout: 180_000 });

async function openSettings(page) {
  await shown(page, 'Canvas/MainMenu/SettingsButton');
  await tap(page, 'Canvas/MainMenu/SettingsButton');
  await shown(page, 'Canvas/SettingsScreen/LoadBackupButton');
}

async function loadBackup(page, file) {
  const chooser = page.waitForEvent('filechooser', { timeout: 180_000 });
  await tap(page, 'Canvas/SettingsScreen/LoadBackupButton');
  await (await chooser).setFiles(file);
}

test('the settings screen saves the profile as a download and takes it back; a file that is no backup changes nothing', async () => {
  const { server, url } = await serve(site);
  const dir = fs.mkdtempSync(path.join(newProfileDir(), 'files-'));
  try {
    const { page, problems } = await phone();
    const start = await openMenu(page, url);
    await openSettings(page);
    const download = page.waitForEvent('download', { timeout: 180_000 });
    await tap(page, 'Canvas/SettingsScreen/SaveBackupButton');
    const saved = await download;
    assert.match(saved.suggestedFilename(), /^zuvy-girl-profile-\d{4}-\d\d-\d\d\.db$/);
    const backup = path.join(dir, saved.suggestedFilename());
    await saved.saveAs(backup);
    assert.equal(fs.readFileSync(backup).subarray(0, 15).toString(), 'SQLite format 3');
    await lineSays(page, `Backup saved: ${saved.suggestedFilename()}`);

    // Play on: level 1 won and its reward claimed changes balance and progress.
    await tap(page, 'Canvas/SettingsScreen/CloseButton');
    await enterLevel1(page);
    await walkToReward(page);
    const played = kept(await claimAndGoHome(page));
    assert.notDeepEqual(played, kept(start));

    // Junk is refused with its line, and the profile is as it was.
    await openSettings(page);
    const junk = path.join(dir, 'notes.db');
    fs.writeFileSync(junk, 'Diamonds=1000000\n');
    await loadBackup(page, junk);
    await lineSays(page, 'That file is not a Zuvy Girl backup. Nothing was changed.');
    await page.screenshot({ path: path.join(shots, 'web-settings-backup.png') });
    assert.deepEqual(kept(await status(page)), played);

    // The backup brings back the profile as it was saved, on the menu opened afresh.
    await loadBackup(page, backup);
    await lineSays(page, 'Backup loaded: your progress is as it was saved.');
    assert.deepEqual(kept(await waitForStatus(page, onMenu)), kept(start));
    // And it is kept: in IndexedDB within the bound, there after a reload.
    await waitForStatus(page, (s) => s.unsaved === 0);
    await page.reload();
    assert.deepEqual(kept(await waitForStatus(page, onMenu)), kept(start));
    assert.deepEqual(problems, []);
  } finally {
    await closeServer(server);
  }
});
