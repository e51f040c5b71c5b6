// The offline copy of the game. Each build writes its own version and the
// list of its files with their SHA-256 sums into this worker, so a new build
// is a new worker. It caches the whole set under its own version before it
// takes over, checking every file against its sum (a server caught halfway
// through an update fails the check, and the install is tried again later),
// and serves only from that set: a page never gets a mix of two versions.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'zuvy-' + VERSION;
const PREFIX = 'zuvy-';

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
    // A first install becomes active at once; a later one waits until a page
    // that has not started its module asks it to take over (below).
  })());
});

// A page that has not started its module yet asks a waiting worker to take
// over, then reloads.
self.addEventListener('message', (event) => {
  if (event.data === 'activate') event.waitUntil(self.skipWaiting());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const keys = await caches.keys();
    await Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k)));
    await self.clients.claim();
  })());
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
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(name);
    return hit || fetch(event.request);
  })());
});
