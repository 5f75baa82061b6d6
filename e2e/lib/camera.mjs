// The fake camera's input: Chromium plays a Y4M file as the camera when started with
// --use-file-for-fake-video-capture.
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import path from "node:path";

export const VIDEO_W = 640;
export const VIDEO_H = 480;

/** A Y4M video of a few identical frames holding a QR code of `text`, written into `dir`; its path. */
export function qrVideo(dir, text) {
  const png = path.join(dir, "qr.png");
  execFileSync("qrencode", ["-o", png, "-s", "10", "-m", "4", text]);
  const gray = execFileSync("convert", [
    png,
    "-resize",
    "400x400",
    "-background",
    "white",
    "-gravity",
    "center",
    "-extent",
    `${VIDEO_W}x${VIDEO_H}`,
    "-colorspace",
    "Gray",
    "-depth",
    "8",
    "gray:-",
  ]);
  if (gray.length !== VIDEO_W * VIDEO_H)
    throw new Error(`the QR picture has ${gray.length} bytes, not ${VIDEO_W * VIDEO_H}`);
  const chroma = Buffer.alloc((VIDEO_W / 2) * (VIDEO_H / 2) * 2, 128);
  const frame = Buffer.concat([Buffer.from("FRAME\n"), gray, chroma]);
  const file = path.join(dir, "qr.y4m");
  writeFileSync(
    file,
    Buffer.concat([Buffer.from(`YUV4MPEG2 W${VIDEO_W} H${VIDEO_H} F10:1 Ip A1:1 C420jpeg\n`), frame, frame, frame]),
  );
  return file;
}
