// The program's own window (GTK + WebKitGTK) on a virtual X display, driven through WebKitWebDriver:
// the display, the program started by the driver as its browser with a fresh data folder, what
// the X display shows, and the page's geometry read in the window.
import { execFile, spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { Capabilities, WebDriver } from "selenium-webdriver";
import { Executor, HttpClient } from "selenium-webdriver/http/index.js";
import { outDir, WAIT_MS } from "./browser.mjs";

const execFileP = promisify(execFile);

export const appBinary =
  process.env.SORVEL_APP ?? fileURLToPath(new URL("../../build/host/app/sorvel-dash", import.meta.url));
export const driverBinary = process.env.SORVEL_WEBDRIVER ?? "WebKitWebDriver";
/** The smallest window the program allows; the display is as large, so it shows the window alone. */
export const SCREEN = { width: 1024, height: 768 };
export const windowOutDir = path.join(outDir, "window");

/** Resolves with the child's exit, however it ends. */
function exitOf(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) resolve();
    else child.once("exit", () => resolve());
  });
}

/** Ends a child we started: SIGTERM, then SIGKILL if it is still there after a while. */
async function stopChild(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = exitOf(child);
  child.kill("SIGTERM");
  const timer = setTimeout(() => child.kill("SIGKILL"), 10_000);
  await exited;
  clearTimeout(timer);
}

/**
 * An Xvfb display of its own (Xvfb picks a free number and names it), 24-bit, as large as the
 * program's smallest window. `stop()` ends it.
 */
export async function startDisplay() {
  const xvfb = spawn(
    "Xvfb",
    ["-displayfd", "3", "-screen", "0", `${SCREEN.width}x${SCREEN.height}x24`, "-nolisten", "tcp", "-noreset"],
    { stdio: ["ignore", "ignore", "pipe", "pipe"] },
  );
  let errText = "";
  xvfb.stderr.setEncoding("utf8");
  xvfb.stderr.on("data", (chunk) => (errText += chunk));
  const number = await new Promise((resolve, reject) => {
    let text = "";
    xvfb.stdio[3].setEncoding("utf8");
    xvfb.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve(text.trim());
    });
    xvfb.once("error", reject);
    xvfb.once("exit", (code, signal) => reject(new Error(`Xvfb ended (${code ?? signal})\n${errText}`)));
  });
  return { display: `:${number}`, stop: () => stopChild(xvfb) };
}

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

/** WebKitWebDriver on a free local port, with `env` for the program it will start. */
async function startDriver(env) {
  for (let attempt = 1; ; attempt++) {
    const port = await freePort();
    const child = spawn(driverBinary, [`--port=${port}`], { env, stdio: ["ignore", "pipe", "pipe"] });
    const log = [];
    for (const stream of [child.stdout, child.stderr]) {
      stream.setEncoding("utf8");
      stream.on("data", (chunk) => log.push(chunk));
    }
    const spawned = await new Promise((resolve) => {
      child.once("spawn", () => resolve(null));
      child.once("error", (err) => resolve(err));
    });
    if (spawned) throw new Error(`${driverBinary} could not start (${spawned.message}): install webkit2gtk-driver`);
    const url = `http://127.0.0.1:${port}`;
    const deadline = Date.now() + WAIT_MS;
    while (child.exitCode === null && Date.now() < deadline) {
      const ready = await fetch(`${url}/status`).then(
        (r) => r.ok,
        () => false,
      );
      if (ready) return { child, url, log: () => log.join("") };
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    await stopChild(child);
    // Another process may have taken the port between the check and the driver's start.
    if (attempt === 3) throw new Error(`${driverBinary} did not answer on port ${port}\n${log.join("")}`);
  }
}

/** Evaluated in the page: waits until `test()` (a function's source) holds, frame by frame. */
function until(testSource, args, ms) {
  const test = new Function(`return (${testSource}).apply(null, arguments)`);
  return new Promise((resolve) => {
    const t0 = performance.now();
    const tick = () => {
      const value = test(...args);
      if (value || performance.now() - t0 > ms) resolve(value ?? null);
      else requestAnimationFrame(tick);
    };
    tick();
  });
}

/**
 * Runs `fn` (self-contained, it is serialised) in the page until it returns a truthy value and
 * returns that value, or null after the wait budget.
 */
export function waitInPage(driver, fn, ...args) {
  return driver.executeScript(`return (${until.toString()}).apply(null, arguments)`, fn.toString(), args, WAIT_MS);
}

/**
 * The program started by WebKitWebDriver as its browser on `display`, with `--automation`
 * (what the driver gives the browser it starts by default), a fresh data folder and a window of
 * 1024 × 768 at the display's corner, its first-run tour counted as seen. The update check goes
 * to a closed local port as its proxy. `close()` ends the session (the program closes its
 * window and ends), the driver and the data folder.
 */
export async function openWindow({ display }) {
  const home = mkdtempSync(path.join(tmpdir(), "sorvel-window-"));
  const env = {
    ...process.env,
    DISPLAY: display,
    XDG_DATA_HOME: path.join(home, "data"),
    XDG_CACHE_HOME: path.join(home, "cache"),
    XDG_CONFIG_HOME: path.join(home, "config"),
    XDG_DOWNLOAD_DIR: path.join(home, "downloads"),
    TZ: "Asia/Jakarta",
    https_proxy: "http://127.0.0.1:9",
    HTTPS_PROXY: "http://127.0.0.1:9",
    ALL_PROXY: "",
    NO_PROXY: "",
    no_proxy: "",
  };
  delete env.WAYLAND_DISPLAY;
  mkdirSync(env.XDG_DOWNLOAD_DIR, { recursive: true });
  let driverProcess;
  let driver;
  const close = async () => {
    await driver?.quit().catch(() => {});
    if (driverProcess) await stopChild(driverProcess.child);
    rmSync(home, { recursive: true, force: true });
  };
  try {
    driverProcess = await startDriver(env);
    const capabilities = new Capabilities({
      "webkitgtk:browserOptions": { binary: appBinary, args: ["--automation"] },
    });
    driver = WebDriver.createSession(new Executor(new HttpClient(driverProcess.url)), capabilities);
    await driver.getSession();
    await driver.manage().setTimeouts({ script: 2 * WAIT_MS, pageLoad: WAIT_MS });
    await driver
      .manage()
      .window()
      .setRect({ x: 0, y: 0, ...SCREEN });
    await waitInPage(driver, () => document.querySelector("nav[aria-label='Menu'] a"));
    await driver.executeScript(() => localStorage.setItem("sorvel-onboarding-completed", new Date().toISOString()));
    await driver.navigate().refresh();
    await waitInPage(driver, () => document.querySelector("nav[aria-label='Menu'] a"));
    return { driver, display, log: () => driverProcess.log(), close };
  } catch (err) {
    const log = driverProcess?.log() ?? "";
    await close();
    throw new Error(`${err.message}\n${log}`, { cause: err });
  }
}

/** What the X display shows now: `{ width, height, data }`, RGB bytes row by row. */
export async function captureScreen(display) {
  const { stdout } = await execFileP("import", ["-display", display, "-window", "root", "-depth", "8", "ppm:-"], {
    encoding: "buffer",
    maxBuffer: 64 << 20,
  });
  // Binary PPM: "P6", width, height, maximum value, one whitespace, then the pixels.
  const header = stdout.subarray(0, 64).toString("latin1");
  const match = /^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(header);
  if (!match || match[3] !== "255") throw new Error(`unexpected screen image header ${JSON.stringify(header)}`);
  const width = Number(match[1]);
  const height = Number(match[2]);
  return { width, height, data: stdout.subarray(match[0].length, match[0].length + width * height * 3) };
}

/** Saves an image of captureScreen's form (or a crop of it) as a PNG; returns its path. */
export async function savePng(image, file) {
  mkdirSync(path.dirname(file), { recursive: true });
  const ppm = Buffer.concat([Buffer.from(`P6\n${image.width} ${image.height}\n255\n`, "latin1"), image.data]);
  await new Promise((resolve, reject) => {
    const child = execFile("convert", ["ppm:-", `png:${file}`], (err) => (err ? reject(err) : resolve()));
    child.stdin.end(ppm);
  });
  return file;
}

/** The part `{ x, y, width, height }` of an image. */
export function crop(image, { x, y, width, height }) {
  const data = Buffer.alloc(width * height * 3);
  for (let row = 0; row < height; row++) {
    const from = ((y + row) * image.width + x) * 3;
    image.data.copy(data, row * width * 3, from, from + width * 3);
  }
  return { width, height, data };
}

/** The share of pixels of two images of one size that differ by more than a faint edge does. */
export function differingShare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let differing = 0;
  for (let i = 0; i < a.data.length; i += 3) {
    const d = Math.max(
      Math.abs(a.data[i] - b.data[i]),
      Math.abs(a.data[i + 1] - b.data[i + 1]),
      Math.abs(a.data[i + 2] - b.data[i + 2]),
    );
    if (d > 40) differing++;
  }
  return differing / (a.width * a.height);
}

/** How many distinct colours an image holds (a blank band holds one). */
export function colourCount(image) {
  const seen = new Set();
  for (let i = 0; i < image.data.length; i += 3) {
    seen.add((image.data[i] << 16) | (image.data[i + 1] << 8) | image.data[i + 2]);
  }
  return seen.size;
}

/**
 * The longest run of pixels on one line of a scroll bar's band that stands out from the track,
 * the colour at that line's far end (a bar scrolled to its start shows track there): the thumb,
 * where one is drawn. `{ start, length }`.
 */
export function thumbRun(band) {
  let best = { start: 0, length: 0 };
  for (let y = 0; y < band.height; y++) {
    const line = band.data.subarray(y * band.width * 3, (y + 1) * band.width * 3);
    const track = line.subarray(line.length - 3);
    let start = -1;
    for (let x = 0; x <= band.width; x++) {
      const i = x * 3;
      const off =
        x < band.width &&
        Math.abs(line[i] - track[0]) + Math.abs(line[i + 1] - track[1]) + Math.abs(line[i + 2] - track[2]) > 24;
      if (off && start < 0) start = x;
      if (!off && start >= 0) {
        if (x - start > best.length) best = { start, length: x - start };
        start = -1;
      }
    }
  }
  return best;
}
