import { describe, expect, it, vi } from "vitest";
import {
  NO_CAMERA,
  RESTART_FAILED,
  openScannerSession,
  startErrorMessage,
  stopVideoTracks,
  type QrReader,
  type ScannerState,
} from "./lib/session";

class Track {
  readyState: "live" | "ended" = "live";
  stop() {
    this.readyState = "ended";
  }
}
class Stream {
  tracks = [new Track(), new Track()];
  getTracks() {
    return this.tracks;
  }
}
type FakeVideo = { srcObject: unknown };

const flush = async () => {
  for (let i = 0; i < 10; i++) await Promise.resolve();
};

function domError(name: string, message: string) {
  const err = new Error(message);
  err.name = name;
  err.toString = () => `${name}: ${message}`;
  return err;
}

describe("start failures", () => {
  const cases: [string, unknown, string][] = [
    [
      "denied by the user",
      domError("NotAllowedError", "Permission denied"),
      "Kamera ditolak. Izinkan akses kamera di pengaturan browser.",
    ],
    [
      "denied by the system",
      "NotAllowedError: Permission dismissed",
      "Kamera ditolak. Izinkan akses kamera di pengaturan browser.",
    ],
    ["no device (Chromium)", domError("NotFoundError", "Requested device not found"), "Tidak ada kamera tersedia."],
    [
      "camera busy",
      domError("NotReadableError", "Could not start video source"),
      "Gagal mulai scanner: Could not start video source",
    ],
    ["a bare text", "Camera not found.", "Gagal mulai scanner: Camera not found."],
    ["an error without a message", new Error(""), "Gagal mulai scanner: Unknown error"],
    ["nothing", undefined, "Gagal mulai scanner: Unknown error"],
  ];
  it.each(cases)("%s", (_name, err, text) => {
    expect(startErrorMessage(err)).toBe(text);
  });
});

describe("scanner session", () => {
  function setup({
    hasCamera = true,
    startError,
    streamError,
  }: { hasCamera?: boolean; startError?: unknown; streamError?: unknown } = {}) {
    const video: FakeVideo = { srcObject: null };
    const states: ScannerState[] = [];
    const streams: Stream[] = [];
    let onCode: (text: string) => void = () => undefined;
    let resolveStart: () => void = () => undefined;
    const reader: QrReader & { starts: number } = {
      starts: 0,
      start: vi.fn(() => {
        reader.starts += 1;
        if (startError) return Promise.reject(startError);
        return new Promise<void>((r) => (resolveStart = r));
      }),
      stop: vi.fn(),
      destroy: vi.fn(),
    };
    const vibrate = vi.fn();
    const session = openScannerSession(
      video as unknown as HTMLVideoElement,
      async () => ({
        hasCamera: async () => hasCamera,
        create: (_v, cb) => {
          onCode = cb;
          return reader;
        },
      }),
      (s) => states.push(s),
      async () => {
        if (streamError) throw streamError;
        const s = new Stream();
        streams.push(s);
        return s as unknown as MediaStream;
      },
      vibrate,
    );
    return {
      video,
      states,
      streams,
      reader,
      session,
      vibrate,
      code: (t: string) => onCode(t),
      started: () => resolveStart(),
    };
  }

  const kinds = (states: ScannerState[]) => states.map((s) => s.kind);
  const live = (streams: Stream[]) => streams.flatMap((s) => s.tracks).filter((t) => t.readyState === "live").length;

  it("starts, reports each code (the later one replacing the text) and stops every track on close", async () => {
    const t = setup();
    await flush();
    t.started();
    await flush();
    expect(kinds(t.states)).toEqual(["starting", "starting", "scanning"]);
    t.code("LOT-1");
    t.code("LOT-2");
    expect(t.states.at(-1)).toEqual({ kind: "detected", text: "LOT-2" });
    expect(t.vibrate).toHaveBeenCalledTimes(2);
    t.session.close();
    expect(live(t.streams)).toBe(0);
    expect(t.video.srcObject).toBeNull();
    expect(t.reader.destroy).toHaveBeenCalled();
    t.code("LOT-3");
    expect(t.states.at(-1)).toEqual({ kind: "detected", text: "LOT-2" });
  });

  it("stops a camera that finished opening after the close", async () => {
    const t = setup();
    await flush();
    t.session.close();
    t.started();
    await flush();
    expect(live(t.streams)).toBe(0);
    expect(kinds(t.states)).not.toContain("scanning");
  });

  it("restarts on 'Scan ulang' with a fresh camera and says so when that fails", async () => {
    const t = setup();
    await flush();
    t.started();
    await flush();
    t.code("LOT-1");
    t.session.restart();
    await flush();
    expect(live([t.streams[0]])).toBe(0);
    t.started();
    await flush();
    expect(kinds(t.states).slice(-2)).toEqual(["starting", "scanning"]);
    expect(t.reader.starts).toBe(2);

    const failing = setup({ startError: domError("NotReadableError", "busy") });
    await flush();
    expect(failing.states.at(-1)).toEqual({ kind: "error", message: "Gagal mulai scanner: busy" });
    failing.session.restart();
    await flush();
    expect(failing.states.at(-1)).toEqual({ kind: "error", message: RESTART_FAILED });
    expect(live(failing.streams)).toBe(0);
  });

  it("tells a device without camera and a refused camera apart", async () => {
    const none = setup({ hasCamera: false });
    await flush();
    expect(none.states.at(-1)).toEqual({ kind: "error", message: NO_CAMERA });
    const denied = setup({ streamError: domError("NotAllowedError", "Permission denied") });
    await flush();
    expect(denied.states.at(-1)).toEqual({
      kind: "error",
      message: "Kamera ditolak. Izinkan akses kamera di pengaturan browser.",
    });
    expect(denied.reader.start).not.toHaveBeenCalled();
  });

  it("stopVideoTracks ends every track and detaches the stream", () => {
    const stream = new Stream();
    const video: FakeVideo = { srcObject: stream };
    stopVideoTracks(video as unknown as HTMLVideoElement);
    expect(stream.tracks.map((t) => t.readyState)).toEqual(["ended", "ended"]);
    expect(video.srcObject).toBeNull();
    expect(() => stopVideoTracks(null)).not.toThrow();
  });
});
