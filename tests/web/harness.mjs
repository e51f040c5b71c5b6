// What the browser tests share: Debian's Chromium started headless with a
// phone's landscape viewport and touch, the site served by the plain static
// server, waits on the module's reported state (never on the clock), real
// touch input and a look at the drawn pixels.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../../scripts/web/serve.mjs';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// Timeouts here only stop a test that is stuck; nothing waits for a time.
export const STUCK_MS = 180_000;

export const PHONE = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/124.0.0.0 Mobile Safari/537.36',
};

export const UPRIGHT = { ...PHONE, viewport: { width: 390, height: 844 } };

function findChromium() {
  if (process.env.ZUVY_CHROMIUM) return process.env.ZUVY_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;

export function chromiumArgs() {
  const args = [
    '--headless=new',
    '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
  ];
  // Chromium refuses to start as root with its sandbox; nobody else loses it.
  if (isRoot) args.push('--no-sandbox');
  return args;
}

export function newProfileDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'zuvy-web-profile-'));
}

// A browser with its own profile folder: closing it and opening another on
// the same folder is a new browser on the same storage.
export async function openPhone(profileDir, device = PHONE) {
  const context = await chromium.launchPersistentContext(profileDir, {
    executablePath: findChromium(),
    headless: false, // the new headless mode comes from --headless=new
    chromiumSandbox: !isRoot,
    args: chromiumArgs(),
    ...device,
  });
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  const watch = (p) => {
    p.on('console', (m) => {
      if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
    });
    p.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  };
  watch(page);
  context.on('page', watch);
  return { context, page, problems };
}

export async function serve(root) {
  return startServer({ root, host: '127.0.0.1', port: 0 });
}

export function closeServer(server) {
  return new Promise((resolve) => {
    server.closeAllConnections?.();
    server.close(() => resolve());
  });
}

// Waits until the module's status satisfies `test` (a function of the
// status, run in the page) and returns that status.
export async function waitForStatus(page, test, arg) {
  const handle = await page.waitForFunction(
    ([source, a]) => {
      const s = window.zuvyPage && window.zuvyPage.status();
      // eslint-disable-next-line no-new-func
      return s && new Function('s', 'arg', `return (${source})(s, arg)`)(s, a) ? s : null;
    },
    [test.toString(), arg ?? null],
    { polling: 'raf', timeout: STUCK_MS },
  );
  return handle.jsonValue();
}

export async function status(page) {
  return page.evaluate(() => window.zuvyPage && window.zuvyPage.status());
}

// Centre of the button at an object path, in CSS pixels; null when the
// module reports no such button.
export async function buttonCentre(page, objectPath) {
  const rect = await page.evaluate((p) => window.zuvyPage.buttonRect(p), objectPath);
  if (!rect) return null;
  return { x: rect.x + rect.w / 2, y: rect.y + rect.h / 2 };
}

export async function tap(page, objectPath) {
  const centre = await buttonCentre(page, objectPath);
  if (!centre) throw new Error(`no button at ${objectPath}`);
  await page.touchscreen.tap(centre.x, centre.y);
}

// A touch held and moved: touch start at `from`, moves along to `to`; the
// returned function lifts the finger.
export async function touchHold(page, from, to, steps = 8) {
  const cdp = await page.context().newCDPSession(page);
  const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from.x, from.y) });
  for (let i = 1; i <= steps; i++) {
    const x = from.x + ((to.x - from.x) * i) / steps;
    const y = from.y + ((to.y - from.y) * i) / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x, y) });
  }
  return async () => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  };
}

// How many distinct colours a screenshot holds (sampled on a grid), decoded
// by the browser itself.
export async function screenshotColours(page, shot) {
  const png = shot || (await page.screenshot());
  return page.evaluate(async (b64) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const colours = new Set();
    const step = Math.max(1, Math.floor(Math.min(bitmap.width, bitmap.height) / 64));
    for (let y = 0; y < bitmap.height; y += step) {
      for (let x = 0; x < bitmap.width; x += step) {
        const i = (y * bitmap.width + x) * 4;
        colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      }
    }
    return colours.size;
  }, png.toString('base64'));
}

// The colour a screenshot shows at a point given in CSS pixels.
export async function colourAt(page, shot, x, y) {
  return page.evaluate(async ([b64, px, py]) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const scale = bitmap.width / window.innerWidth;
    const d = g.getImageData(Math.round(px * scale), Math.round(py * scale), 1, 1).data;
    return [d[0], d[1], d[2]];
  }, [shot.toString('base64'), x, y]);
}

export function chromiumVersion() {
  return execFileSync(findChromium(), ['--version'], { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
}
