// Test-only page that mounts interface pieces no product screen opens yet, so the
// end-to-end tests can drive them against the real host. Never part of the product bundle.
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";

export default defineConfig({
  plugins: [react()],
  root: fileURLToPath(new URL(".", import.meta.url)),
  base: "/",
  resolve: {
    alias: { "@": fileURLToPath(new URL("../../src", import.meta.url)) },
  },
  clearScreen: false,
  build: {
    outDir: fileURLToPath(new URL("../../build/e2e-harness", import.meta.url)),
    emptyOutDir: true,
    sourcemap: true,
    target: "es2022",
    // One bundle is fine for a test page.
    chunkSizeWarningLimit: 4096,
  },
});
