import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";

export default defineConfig({
  plugins: [react()],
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
