/** The parts of the QR reader the dialog uses (the `qr-scanner` package's shape). */
export interface QrReader {
  start(): Promise<void>;
  stop(): void;
  destroy(): void;
}

export interface QrReaderFactory {
  hasCamera(): Promise<boolean>;
  create(video: HTMLVideoElement, onCode: (text: string) => void): QrReader;
}

export type ScannerState =
  { kind: "starting" } | { kind: "scanning" } | { kind: "detected"; text: string } | { kind: "error"; message: string };

export const NO_CAMERA = "Tidak ada kamera terdeteksi di perangkat ini.";
export const RESTART_FAILED = "Gagal restart scanner";

/**
 * A start failure in the user's words, read from the whole `String(err)` (a DOMException
 * gives "NotAllowedError: Permission denied", "NotFoundError: Requested device not found").
 */
export function startErrorMessage(err: unknown): string {
  const text = err === undefined || err === null ? "" : String(err);
  const lower = text.toLowerCase();
  if (lower.includes("permission")) return "Kamera ditolak. Izinkan akses kamera di pengaturan browser.";
  if (lower.includes("notfound")) return "Tidak ada kamera tersedia.";
  const message = err instanceof Error ? err.message : text;
  return `Gagal mulai scanner: ${message || "Unknown error"}`;
}

/** Stops every track of the stream on the video element and detaches it. */
export function stopVideoTracks(video: HTMLVideoElement | null | undefined): void {
  const stream = video?.srcObject;
  if (stream && typeof (stream as MediaStream).getTracks === "function") {
    for (const track of (stream as MediaStream).getTracks()) track.stop();
  }
  if (video) video.srcObject = null;
}

export interface ScannerSession {
  /** "Scan ulang": forget the code and start the reader again. */
  restart(): void;
  /** Stops the reader and the camera; later results of a start still running are dropped. */
  close(): void;
}

/**
 * One opening of the scanner dialog: load the reader, check for a camera, start, report each
 * code. Everything that finishes after `close` stops what it started.
 */
export function openScannerSession(
  video: HTMLVideoElement,
  load: () => Promise<QrReaderFactory>,
  onState: (state: ScannerState) => void,
  openStream: () => Promise<MediaStream> = openBackCamera,
  vibrate: () => void = defaultVibrate,
): ScannerSession {
  let closed = false;
  let reader: QrReader | null = null;

  const release = () => {
    stopVideoTracks(video);
    if (reader) {
      try {
        reader.stop();
        reader.destroy();
      } catch {
        // Already torn down.
      }
    }
    // The reader's own stop waits before it lets go of the stream: do not wait for it.
    stopVideoTracks(video);
  };

  const onCode = (text: string) => {
    if (closed) return;
    try {
      vibrate();
    } catch {
      // A device that cannot vibrate just does not.
    }
    onState({ kind: "detected", text });
  };

  const startReader = async (failure: (err: unknown) => string) => {
    onState({ kind: "starting" });
    try {
      // The camera is opened here rather than by the reader, which would hide why it failed.
      const stream = await openStream();
      if (closed) {
        for (const track of stream.getTracks()) track.stop();
        return;
      }
      video.srcObject = stream;
      await reader!.start();
    } catch (err) {
      if (closed) return release();
      stopVideoTracks(video);
      onState({ kind: "error", message: failure(err) });
      return;
    }
    if (closed) return release();
    onState({ kind: "scanning" });
  };

  void (async () => {
    onState({ kind: "starting" });
    let factory: QrReaderFactory;
    try {
      factory = await load();
      if (closed) return;
      if (!(await factory.hasCamera())) {
        if (!closed) onState({ kind: "error", message: NO_CAMERA });
        return;
      }
      if (closed) return;
      reader = factory.create(video, onCode);
    } catch (err) {
      if (!closed) onState({ kind: "error", message: startErrorMessage(err) });
      return;
    }
    await startReader(startErrorMessage);
  })();

  return {
    restart() {
      if (closed || !reader) return;
      const current = reader;
      try {
        current.stop();
      } catch {
        // Restarting anyway.
      }
      stopVideoTracks(video);
      void startReader(() => RESTART_FAILED);
    },
    close() {
      if (closed) return;
      closed = true;
      release();
    },
  };
}

/** The back camera where there is one, any camera otherwise; no audio. */
export function openBackCamera(): Promise<MediaStream> {
  if (typeof navigator === "undefined" || !navigator.mediaDevices?.getUserMedia) {
    return Promise.reject(new Error("NotFoundError: Requested device not found"));
  }
  return navigator.mediaDevices.getUserMedia({ video: { facingMode: { ideal: "environment" } }, audio: false });
}

function defaultVibrate() {
  if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") navigator.vibrate(200);
}

/** The `qr-scanner` package, loaded on the dialog's first use. */
export async function loadQrScanner(): Promise<QrReaderFactory> {
  const { default: QrScanner } = await import("qr-scanner");
  return {
    hasCamera: () => QrScanner.hasCamera(),
    create: (video, onCode) =>
      new QrScanner(video, (result) => onCode(result.data), {
        returnDetailedScanResult: true,
        highlightScanRegion: true,
        highlightCodeOutline: true,
        preferredCamera: "environment",
        maxScansPerSecond: 5,
        onDecodeError: () => undefined,
      }),
  };
}
