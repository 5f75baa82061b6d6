// The camera paths of the stock form and the photo dialog in Chromium: a fake camera playing
// a video of a QR code, a refused camera and a machine without one.
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fixClock, launchBrowser } from "../lib/browser.mjs";
import { sqlSelect, waitForToast } from "../lib/harness.mjs";
import { startServer } from "../lib/server.mjs";
import { VIDEO_H as H, VIDEO_W as W, qrVideo } from "../lib/camera.mjs";

const CODE = "LOT-QR-7781";

// Keeps every camera stream the page opens, so the test can see that each track ended.
const TRACK_STREAMS = `
  window.__streams = [];
  const original = navigator.mediaDevices && navigator.mediaDevices.getUserMedia.bind(navigator.mediaDevices);
  if (original) {
    navigator.mediaDevices.getUserMedia = async (constraints) => {
      const stream = await original(constraints);
      window.__streams.push(stream);
      return stream;
    };
  }
`;

/** A browser of its own for a test, with the camera flags given and the streams tracked. */
async function launch(args) {
  const browser = await launchBrowser({ args });
  await browser.context.addInitScript(TRACK_STREAMS);
  await fixClock(browser.context);
  return browser;
}

describe("camera paths", () => {
  let server;
  let work;

  before(async () => {
    work = mkdtempSync(path.join(tmpdir(), "sorvel-e2e-camera-"));
    mkdirSync(work, { recursive: true });
    server = await startServer();
  });

  after(async () => {
    await server?.stop();
    if (work) rmSync(work, { recursive: true, force: true });
  });

  async function openForm(page) {
    await page.goto(server.url);
    await page.goto(`${server.origin}/inventory`);
    await page.waitForSelector("tr[data-lot-id]");
    await page.getByRole("button", { name: "Stok Masuk", exact: true }).click();
    await page.getByRole("dialog", { name: "Stok Masuk" }).waitFor();
  }

  const liveTracks = (page) =>
    page.evaluate(() => window.__streams.flatMap((s) => s.getTracks()).filter((t) => t.readyState !== "ended").length);

  test("a QR code on the fake camera fills the lot number; closing stops the camera", async () => {
    const video = qrVideo(work, CODE);
    const browser = await launch([
      "--use-fake-device-for-media-stream",
      "--use-fake-ui-for-media-stream",
      `--use-file-for-fake-video-capture=${video}`,
    ]);
    try {
      const page = await browser.context.newPage();
      await openForm(page);
      const scanner = page.getByRole("dialog", { name: "Scan QR Lot Bahan" });

      // Closed with "Tutup" while scanning: every track ends.
      await page.getByRole("button", { name: "Scan QR code lot bahan" }).click();
      await scanner.waitFor();
      await scanner.getByTestId("qr-text").waitFor();
      await scanner.locator(".ui-modal__footer").getByRole("button", { name: "Tutup" }).click();
      await scanner.waitFor({ state: "detached" });
      await page.waitForFunction(() => window.__streams.length > 0);
      assert.equal(await liveTracks(page), 0);

      // Read again, "Scan ulang", then used.
      await page.getByRole("button", { name: "Scan QR code lot bahan" }).click();
      await scanner.getByTestId("qr-text").waitFor();
      assert.equal(await scanner.getByTestId("qr-text").innerText(), CODE);
      await scanner.getByRole("button", { name: "Scan ulang" }).click();
      await scanner.getByTestId("qr-text").waitFor();
      await scanner.getByRole("button", { name: "Gunakan hasil scan" }).click();
      await waitForToast(page, `No. batch terisi: ${CODE}`);
      await scanner.waitFor({ state: "detached" });
      assert.equal(await page.locator("input[name='batchNumber']").inputValue(), CODE);
      assert.equal(await liveTracks(page), 0);

      // The photo dialog takes a frame from the same camera.
      await page.getByRole("dialog", { name: "Stok Masuk" }).getByRole("button", { name: "Batal" }).click();
      await page.goto(`${server.origin}/photos`);
      await page.getByRole("button", { name: "Unggah Foto", exact: true }).click();
      const upload = page.getByRole("dialog", { name: "Unggah Foto Bukti" });
      await upload.getByRole("button", { name: /Buka Kamera/ }).click();
      await upload.getByRole("button", { name: "Ambil foto" }).click();
      await upload.getByTestId("photo-size").waitFor();
      assert.match(await upload.getByTestId("photo-size").innerText(), new RegExp(`^${W}×${H} · \\d+ KB$`));
      assert.equal(await liveTracks(page), 0);
      await upload.getByRole("button", { name: "Simpan Foto" }).click();
      await waitForToast(page, "Foto tersimpan");
      const [photo] = await sqlSelect(page, "SELECT filename, mime_type, width, height FROM photos");
      assert.deepEqual(photo, {
        filename: `camera-${Date.parse("2026-05-08T12:00:00+07:00")}.jpg`,
        mime_type: "image/jpeg",
        width: W,
        height: H,
      });

      // Closing the dialog while the camera runs turns it off.
      await page.getByRole("button", { name: "Unggah Foto", exact: true }).click();
      await upload.getByRole("button", { name: /Buka Kamera/ }).click();
      await upload.getByRole("button", { name: "Ambil foto" }).waitFor();
      await page.keyboard.press("Escape");
      await upload.waitFor({ state: "detached" });
      assert.equal(await liveTracks(page), 0);
    } finally {
      await browser.close();
    }
  });

  const refusals = [
    {
      name: "a refused camera",
      args: ["--use-fake-device-for-media-stream", "--deny-permission-prompts"],
      scanner: "Kamera ditolak. Izinkan akses kamera di pengaturan browser.",
      photo: "Kamera ditolak. Izinkan akses kamera di pengaturan browser.",
    },
    {
      name: "no camera at all",
      args: [],
      scanner: "Tidak ada kamera terdeteksi di perangkat ini.",
      photo: "Tidak ada kamera tersedia.",
    },
  ];
  for (const c of refusals) {
    test(`${c.name}: the scanner and the photo dialog say so and stay usable`, async () => {
      const browser = await launch(c.args);
      try {
        const page = await browser.context.newPage();
        await openForm(page);
        await page.getByRole("button", { name: "Scan QR code lot bahan" }).click();
        const scanner = page.getByRole("dialog", { name: "Scan QR Lot Bahan" });
        await scanner.getByTestId("qr-error").waitFor();
        assert.equal(await scanner.getByTestId("qr-error").innerText(), c.scanner);
        assert.match(await scanner.innerText(), /Scanner tidak bisa start/);
        await scanner.locator(".ui-modal__footer").getByRole("button", { name: "Tutup" }).click();
        await scanner.waitFor({ state: "detached" });

        await page.goto(`${server.origin}/photos`);
        await page.getByRole("button", { name: "Unggah Foto", exact: true }).click();
        const upload = page.getByRole("dialog", { name: "Unggah Foto Bukti" });
        await upload.getByRole("button", { name: /Buka Kamera/ }).click();
        await upload.getByTestId("camera-error").waitFor();
        assert.equal(await upload.getByTestId("camera-error").innerText(), c.photo);
        await upload.getByRole("button", { name: "Tutup kamera" }).click();
        await upload.getByRole("button", { name: /Pilih dari File/ }).waitFor();
      } finally {
        await browser.close();
      }
    });
  }
});
