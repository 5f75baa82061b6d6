// Builds the measuring page with the program's own modules and its whole interface;
// bench/distribution.sh embeds it in a separate build of the program.
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";

export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  plugins: [react()],
  resolve: { alias: { "@": fileURLToPath(new URL("../../src", import.meta.url)) } },
  logLevel: "error",
  build: {
    outDir: fileURLToPath(new URL("../../build/bench-distribution-page", import.meta.url)),
    emptyOutDir: true,
    target: "es2022",
  },
});
