// The offline copy of the site, and the cross-origin isolation the game's
// worker threads need, added here for servers that cannot send the headers.
const VERSION = '@VERSION@';
const FILES = ['./', 'index.html', 'crease.js', 'crease.wasm', 'crease.worker.js', 'crease.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'favicon.png',
  'remote-config.json'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== VERSION).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function isolated(response) {
  if (!response || response.status === 0 || response.type === 'opaque') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

// What was fetched is kept for the next visit, offline included.
async function fetchAndKeep(request) {
  const response = await fetch(request);
  if (response.ok && response.type === 'basic') {
    const copy = response.clone();
    caches.open(VERSION).then((cache) => cache.put(request, copy)).catch(() => { /* full: fetched next time */ });
  }
  return response;
}

// The copy first; what is not in it from the network, kept for next time.
async function answer(request) {
  const hit = await caches.match(request, { ignoreSearch: true });
  if (hit) return hit;
  try {
    return await fetchAndKeep(request);
  } catch (offline) {
    return Response.error();  // always a response: a plain network error
  }
}

// The page asks, once it has all the levels' pictures, that those fetched
// before this worker took charge are kept too. Only the site's own picture
// files are taken, each fetched from this site (the browser's cache, mostly).
function isPictureName(name) {
  return typeof name === 'string' && /^pictures\/[A-Za-z0-9_\-./]+\.png$/.test(name) &&
    !name.split('/').includes('..');
}

self.addEventListener('message', (event) => {
  const names = event.data && Array.isArray(event.data.keep) ? event.data.keep.filter(isPictureName) : null;
  if (!names) return;
  const reply = event.ports && event.ports[0];
  event.waitUntil(caches.open(VERSION).then(async (cache) => {
    for (const name of names) {
      const url = new URL(name, self.registration.scope).href;
      if (await cache.match(url, { ignoreSearch: true })) continue;
      try {
        const response = await fetch(url);
        if (response.ok) await cache.put(url, response);
      } catch (offline) { /* kept when next fetched */ }
    }
  }).catch(() => { /* full: fetched next time */ }).then(() => { if (reply) reply.postMessage('kept'); }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request).then(isolated));
});
