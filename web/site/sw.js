// The offline copy of the game. Each build writes its own version and the
// list of its files with their SHA-256 sums into this worker, so a new build
// is a new worker. It caches the whole set under its own version before it
// takes over, checking every file against its sum (a server caught halfway
// through an update fails the check, and the install is tried again later).
//
// A page never gets a mix of two versions: each page is served the version
// that served its own document, for as long as it runs, even after a newer
// worker has taken over (which it does at once). A page opened after that
// gets the new version whole. A version's files are deleted once no page
// uses them.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const PREFIX = 'zuvy-';
const CACHE = PREFIX + VERSION;
// Which version each page was started on, kept where a restarted worker
// (and the next version's) finds it: an entry per page in this cache.
const PAGES = PREFIX + 'pages';
const pageKey = (id) => new Request('/zuvy-page/' + encodeURIComponent(id));

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(name, sha256) {
  // no-cache: asks the server whether the copy the page just loaded is
  // current, so a first visit does not load everything twice.
  const response = await fetch(new Request(name, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(name + ': ' + response.status);
  const body = await response.clone().arrayBuffer();
  const sum = hex(await crypto.subtle.digest('SHA-256', body));
  if (sum !== sha256) throw new Error(name + ' does not belong to version ' + VERSION);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // Everything is fetched and checked first; only then is the cache
    // written, so a failed install leaves no half set behind.
    const names = Object.keys(FILES);
    const responses = await Promise.all(names.map((name) => fetchChecked(name, FILES[name])));
    await caches.delete(CACHE);
    const cache = await caches.open(CACHE);
    await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
    // Pages running an older version keep it (below), so nothing needs to
    // wait for them to close.
    await self.skipWaiting();
  })());
});

const started = new Map();  // page id -> version, as far as this worker has seen

async function versionOf(clientId) {
  if (!clientId) return VERSION;
  if (started.has(clientId)) return started.get(clientId);
  const entry = await (await caches.open(PAGES)).match(pageKey(clientId));
  const version = entry ? await entry.text() : VERSION;
  started.set(clientId, version);
  return version;
}

async function remember(clientId) {
  if (!clientId) return;
  started.set(clientId, VERSION);
  await (await caches.open(PAGES)).put(pageKey(clientId), new Response(VERSION));
}

// Versions (and page entries) that no open page uses any more go.
async function tidy() {
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: 'all' })).map((c) => c.id));
  const pages = await caches.open(PAGES);
  const inUse = new Set([VERSION]);
  for (const request of await pages.keys()) {
    const id = decodeURIComponent(new URL(request.url).pathname.slice('/zuvy-page/'.length));
    if (open.has(id)) {
      inUse.add(await (await pages.match(request)).text());
    } else {
      started.delete(id);
      await pages.delete(request);
    }
  }
  const keys = await caches.keys();
  await Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== PAGES && !inUse.has(k.slice(PREFIX.length)))
    .map((k) => caches.delete(k)));
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // Pages no worker has served yet (a first visit loads from the server,
    // which has just handed over this version) are this version's.
    const pages = await caches.open(PAGES);
    for (const client of await self.clients.matchAll({ includeUncontrolled: true, type: 'window' }))
      if (!(await pages.match(pageKey(client.id)))) await remember(client.id);
    await tidy();
    await self.clients.claim();
  })());
});

// A page that has started its module: a good moment to let old versions go.
self.addEventListener('message', (event) => {
  if (event.data === 'started') event.waitUntil(tidy());
});

const scope = new URL(self.registration.scope);

function nameOf(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  let name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) name = 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = nameOf(event.request);
  if (name === null) return;
  if (event.request.mode === 'navigate') {
    // A page starts: on this version, for as long as it runs.
    event.respondWith((async () => {
      await remember(event.resultingClientId);
      const hit = await (await caches.open(CACHE)).match(name);
      return hit || fetch(event.request);
    })());
    return;
  }
  event.respondWith((async () => {
    const version = await versionOf(event.clientId);
    const hit = await (await caches.open(PREFIX + version)).match(name);
    if (hit) return hit;
    // Its version's copy is gone: the network might hold another version,
    // and a page of two versions is never made. The page says so and a
    // reload starts it on the current one.
    if (version !== VERSION) return new Response('', { status: 503, statusText: 'version ' + version + ' is gone' });
    return fetch(event.request);
  })());
});
