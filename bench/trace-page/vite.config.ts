// Builds the measuring page with the program's own modules; bench/trace.sh embeds it in a
// separate build of the program.
import { defineConfig } from "vite";
import { fileURLToPath } from "node:url";

export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  resolve: { alias: { "@": fileURLToPath(new URL("../../src", import.meta.url)) } },
  logLevel: "error",
  build: {
    outDir: fileURLToPath(new URL("../../build/bench-trace-page", import.meta.url)),
    emptyOutDir: true,
    target: "es2022",
  },
});
