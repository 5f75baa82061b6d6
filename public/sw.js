// Offline copy for the browser build; the desktop program never registers it.
// The build writes every built file's address into BUILT_FILES and names the cache after their
// contents; unbuilt (the development server) the list stays empty and only the shell is kept.
const BUILT_FILES = [];
const CACHE = "sorvel-dev";
const SHELL = ["/", "/index.html", "/manifest.webmanifest", "/icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // Every screen's files at once, so a screen never opened online still opens offline.
      await cache.addAll([...new Set(["/", ...(BUILT_FILES.length ? BUILT_FILES : SHELL)])]);
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) if (name !== CACHE) await caches.delete(name);
      await self.clients.claim();
    })(),
  );
});

self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET") return;
  const url = new URL(req.url);
  if (url.origin !== self.location.origin || url.pathname.startsWith("/api")) return;
  if (req.mode === "navigate") {
    // Every screen is the one page, so any address opens it, also offline.
    event.respondWith((async () => (await caches.match("/index.html")) ?? fetch(req))());
    return;
  }
  event.respondWith(
    (async () => {
      const hit = await caches.match(req);
      if (hit) return hit;
      const res = await fetch(req);
      if (res.ok) (await caches.open(CACHE)).put(req, res.clone());
      return res;
    })(),
  );
});
