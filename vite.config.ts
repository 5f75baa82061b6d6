import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import type { Plugin } from "vite";

/**
 * Prints the gzip size of the entry script and of everything the desktop loads before the
 * dashboard is drawn (the entry, the router's and the dashboard's chunks and their static
 * imports), and fails
 * the build when the browser store's Dexie is on that path: only a page without the host
 * loads it.
 */
function startPathReport(): Plugin {
  return {
    name: "sorvel-start-path",
    apply: "build",
    generateBundle(_options, bundle) {
      const chunks = new Map<string, { code: string; imports: string[]; moduleIds: string[] }>();
      for (const out of Object.values(bundle)) {
        if (out.type === "chunk")
          chunks.set(out.fileName, { code: out.code, imports: out.imports, moduleIds: out.moduleIds });
      }
      const closure = (from: string[]) => {
        const seen = new Set<string>();
        const todo = [...from];
        while (todo.length) {
          const name = todo.pop()!;
          if (seen.has(name) || !chunks.has(name)) continue;
          seen.add(name);
          todo.push(...chunks.get(name)!.imports);
        }
        return [...seen];
      };
      const outs = Object.values(bundle).filter((o) => o.type === "chunk");
      const entry = outs.find((o) => o.isEntry);
      // Loaded at once beside the entry: the router and root layout, and the first screen.
      const first = ["/src/app/routed.tsx", "/src/app/routes/dashboard/DashboardPage.tsx"].flatMap((m) =>
        outs.filter((o) => o.facadeModuleId?.endsWith(m)).map((o) => o.fileName),
      );
      if (!entry) return;
      const gz = (names: string[]) =>
        names.reduce((sum, n) => sum + gzipSync(chunks.get(n)!.code, { level: 9 }).length, 0);
      const startPath = closure([entry.fileName, ...first]);
      const kb = (n: number) => `${(n / 1000).toFixed(1)} kB`;
      this.info(
        `entry ${entry.fileName}: ${kb(gz([entry.fileName]))} gzip; ` +
          `start path to the dashboard (${startPath.length} chunks): ${kb(gz(startPath))} gzip`,
      );
      const dexie = startPath.filter((n) => chunks.get(n)!.moduleIds.some((id) => id.includes("/node_modules/dexie/")));
      if (dexie.length) this.error(`Dexie is on the desktop's start path: ${dexie.join(", ")}`);
    },
  };
}

/**
 * Writes the list of the built files (source maps and the worker itself left out) into the
 * browser build's service worker, so its install keeps a copy of every screen, also of those
 * never opened online. The cache is named after the files' contents, so a new build is a new
 * worker that replaces the old copy.
 */
function serviceWorkerFileList(): Plugin {
  let outDir = "dist";
  return {
    name: "sorvel-sw-file-list",
    apply: "build",
    configResolved(config) {
      outDir = config.build.outDir;
    },
    closeBundle() {
      const files: string[] = [];
      const walk = (dir: string) => {
        for (const entry of readdirSync(dir, { withFileTypes: true })) {
          const full = path.join(dir, entry.name);
          if (entry.isDirectory()) walk(full);
          else files.push("/" + path.relative(outDir, full).split(path.sep).join("/"));
        }
      };
      walk(outDir);
      const built = files.filter((f) => f !== "/sw.js" && !f.endsWith(".map")).sort();
      const hash = createHash("sha256");
      for (const f of built) hash.update(f).update(readFileSync(path.join(outDir, f)));
      const swPath = path.join(outDir, "sw.js");
      const sw = readFileSync(swPath, "utf8");
      const filled = sw
        .replace("const BUILT_FILES = [];", `const BUILT_FILES = ${JSON.stringify(built)};`)
        .replace('const CACHE = "sorvel-dev";', `const CACHE = "sorvel-${hash.digest("hex").slice(0, 12)}";`);
      if (filled === sw) this.error("sw.js: no place for the built file list");
      writeFileSync(swPath, filled);
      this.info(`sw.js: ${built.length} built files kept offline`);
    },
  };
}

export default defineConfig({
  plugins: [react(), startPathReport(), serviceWorkerFileList()],
  resolve: {
    alias: { "@": fileURLToPath(new URL("./src", import.meta.url)) },
  },
  clearScreen: false,
  // The development server that a debug build of the desktop program loads the
  // interface from (SORVEL_DEV_SERVER=1); the page itself stays at the program's origin,
  // so live updates connect to this address directly.
  server: {
    host: "127.0.0.1",
    port: 1420,
    strictPort: true,
    hmr: { host: "127.0.0.1", clientPort: 1420, protocol: "ws" },
  },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    sourcemap: true,
    target: "es2022",
  },
  test: {
    environment: "node",
    include: ["src/**/*.test.{ts,tsx}"],
    setupFiles: ["src/test-support/setup.ts"],
    env: { TZ: "Asia/Jakarta" },
    // Suites against the real host share the machine with builds; a slow machine is not a failure.
    testTimeout: 30_000,
    hookTimeout: 60_000,
  },
});
