// The offline copy of the site, and the cross-origin isolation the game's
// worker threads need, added here for servers that cannot send the headers.
const VERSION = '@VERSION@';
const FILES = ['./', 'index.html', 'crease.js', 'crease.wasm', 'crease.worker.js', 'crease.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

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

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The site's own files from the copy; everything else (remote settings) fresh, the copy if offline.
  const name = new URL(request.url).pathname.split('/').pop() || './';
  const own = FILES.includes(name) || name === '';
  event.respondWith((own
    ? caches.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))
    : fetch(request).catch(() => caches.match(request))).then(isolated));
});
