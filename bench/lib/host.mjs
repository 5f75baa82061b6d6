// Start-up shared by the benchmarks that drive the real host: the loopback test server
// (build/host/testserver) reached over POST /__ipc/, and the app's own modules loaded through
// Vite, the way the real-host tests load them.
import { existsSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { createServer } from "vite";

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

/**
 * Starts Vite (no server of its own) and a test server with a fresh data folder. Exits the
 * process with a message when the test server has not been built.
 * @returns {Promise<{load: (path: string) => Promise<any>, host: any, stop: () => Promise<void>}>}
 */
export async function startBenchHost() {
  process.env.SORVEL_TESTSERVER ??= resolve(root, "build/host/testserver/sorvel-testserver");
  if (!existsSync(process.env.SORVEL_TESTSERVER)) {
    console.error(`test server not built: ${process.env.SORVEL_TESTSERVER}`);
    process.exit(1);
  }
  process.env.TZ = "Asia/Jakarta";

  const vite = await createServer({
    root,
    configFile: resolve(root, "vite.config.ts"),
    server: { middlewareMode: true, hmr: false, ws: false, watch: null },
    appType: "custom",
    logLevel: "error",
  });
  const load = (path) => vite.ssrLoadModule(path);
  let host;
  try {
    const { startRealHost } = await load("/src/test-support/real-host.ts");
    host = await startRealHost();
  } catch (err) {
    await vite.close();
    throw err;
  }
  return {
    load,
    host,
    stop: async () => {
      await host.stop();
      await vite.close();
    },
  };
}
