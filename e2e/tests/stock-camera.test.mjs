// The camera paths of the stock form and the photo dialog in Chromium: a fake camera playing
// a video of a QR code, a refused camera and a machine without one.
import { fixClock } from "../lib/browser.mjs";
import { VIDEO_H as H, VIDEO_W as W } from "../lib/camera.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlSelect, waitForToast } from "../lib/harness.mjs";

const CODE = "LOT-QR-7781";

test.describe.configure({ mode: "serial" });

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

/** A page in a browser of the test's own, with the camera flags given and the streams tracked. */
async function cameraPage(newBrowser, args) {
  const browser = await newBrowser({ args });
  await browser.context.addInitScript(TRACK_STREAMS);
  await fixClock(browser.context);
  return browser.context.newPage();
}

async function openForm(page, server) {
  await page.goto(server.url);
  await page.goto(`${server.origin}/inventory`);
  await expect(page.locator("tr[data-lot-id]").first()).toBeVisible();
  await page.getByRole("button", { name: "Stok Masuk", exact: true }).click();
  await expect(page.getByRole("dialog", { name: "Stok Masuk" })).toBeVisible();
}

const streamCount = (page) => page.evaluate(() => window.__streams.length);
const liveTracks = (page) =>
  page.evaluate(() => window.__streams.flatMap((s) => s.getTracks()).filter((t) => t.readyState !== "ended").length);

test.describe("camera paths", () => {
  // One server for the group; every test brings its own browser with its camera flags.
  test.use({ appOptions: { open: false } });

  test("a QR code on the fake camera fills the lot number; closing stops the camera", async ({
    server,
    newBrowser,
    qrVideo,
  }) => {
    const page = await cameraPage(newBrowser, [
      "--use-fake-device-for-media-stream",
      "--use-fake-ui-for-media-stream",
      `--use-file-for-fake-video-capture=${qrVideo(CODE)}`,
    ]);
    await openForm(page, server);
    const scanner = page.getByRole("dialog", { name: "Scan QR Lot Bahan" });

    // Closed with "Tutup" while scanning: every track ends.
    await page.getByRole("button", { name: "Scan QR code lot bahan" }).click();
    await expect(scanner).toBeVisible();
    await expect(scanner.getByTestId("qr-text")).toBeVisible();
    await scanner.locator(".ui-modal__footer").getByRole("button", { name: "Tutup" }).click();
    await expect(scanner).toBeHidden();
    await expect.poll(() => streamCount(page)).toBeGreaterThan(0);
    await expect.poll(() => liveTracks(page)).toBe(0);

    // Read again, "Scan ulang", then used.
    await page.getByRole("button", { name: "Scan QR code lot bahan" }).click();
    await expect(scanner.getByTestId("qr-text")).toHaveText(CODE, { useInnerText: true });
    await scanner.getByRole("button", { name: "Scan ulang" }).click();
    await expect(scanner.getByTestId("qr-text")).toBeVisible();
    await scanner.getByRole("button", { name: "Gunakan hasil scan" }).click();
    await waitForToast(page, `No. batch terisi: ${CODE}`);
    await expect(scanner).toBeHidden();
    await expect(page.locator("input[name='batchNumber']")).toHaveValue(CODE);
    await expect.poll(() => liveTracks(page)).toBe(0);

    // The photo dialog takes a frame from the same camera.
    await page.getByRole("dialog", { name: "Stok Masuk" }).getByRole("button", { name: "Batal" }).click();
    await page.goto(`${server.origin}/photos`);
    await page.getByRole("button", { name: "Unggah Foto", exact: true }).click();
    const upload = page.getByRole("dialog", { name: "Unggah Foto Bukti" });
    await upload.getByRole("button", { name: /Buka Kamera/ }).click();
    await upload.getByRole("button", { name: "Ambil foto" }).click();
    await expect(upload.getByTestId("photo-size")).toHaveText(new RegExp(`^${W}×${H} · \\d+ KB$`), {
      useInnerText: true,
    });
    await expect.poll(() => liveTracks(page)).toBe(0);
    await upload.getByRole("button", { name: "Simpan Foto" }).click();
    await waitForToast(page, "Foto tersimpan");
    await expect
      .poll(async () => (await sqlSelect(page, "SELECT filename, mime_type, width, height FROM photos"))[0])
      .toEqual({
        filename: `camera-${Date.parse("2026-05-08T12:00:00+07:00")}.jpg`,
        mime_type: "image/jpeg",
        width: W,
        height: H,
      });

    // Closing the dialog while the camera runs turns it off.
    await page.getByRole("button", { name: "Unggah Foto", exact: true }).click();
    await upload.getByRole("button", { name: /Buka Kamera/ }).click();
    await expect(upload.getByRole("button", { name: "Ambil foto" })).toBeVisible();
    await page.keyboard.press("Escape");
    await expect(upload).toBeHidden();
    await expect.poll(() => liveTracks(page)).toBe(0);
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
    test(`${c.name}: the scanner and the photo dialog say so and stay usable`, async ({ server, newBrowser }) => {
      const page = await cameraPage(newBrowser, c.args);
      await openForm(page, server);
      await page.getByRole("button", { name: "Scan QR code lot bahan" }).click();
      const scanner = page.getByRole("dialog", { name: "Scan QR Lot Bahan" });
      await expect(scanner.getByTestId("qr-error")).toHaveText(c.scanner, { useInnerText: true });
      await expect(scanner).toHaveText(/Scanner tidak bisa start/, { useInnerText: true });
      await scanner.locator(".ui-modal__footer").getByRole("button", { name: "Tutup" }).click();
      await expect(scanner).toBeHidden();

      await page.goto(`${server.origin}/photos`);
      await page.getByRole("button", { name: "Unggah Foto", exact: true }).click();
      const upload = page.getByRole("dialog", { name: "Unggah Foto Bukti" });
      await upload.getByRole("button", { name: /Buka Kamera/ }).click();
      await expect(upload.getByTestId("camera-error")).toHaveText(c.photo, { useInnerText: true });
      await upload.getByRole("button", { name: "Tutup kamera" }).click();
      await expect(upload.getByRole("button", { name: /Pilih dari File/ })).toBeVisible();
    });
  }
});
