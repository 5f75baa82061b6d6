export const MAX_COVER_BYTES = 5 * 1024 * 1024;
const MAX_SIDE = 800;
const JPEG_QUALITY = 0.85;

/** Why a picked file cannot be a cover, or null. */
export function coverRefusal(file: Pick<File, "type" | "size">): string | null {
  if (!file.type.startsWith("image/")) return "File harus berupa gambar";
  if (file.size > MAX_COVER_BYTES) return "File terlalu besar (>5 MB)";
  return null;
}

/** The cover's size: the longer side at most 800 px, never enlarged. */
export function coverSize(width: number, height: number): { width: number; height: number } {
  const scale = Math.min(1, MAX_SIDE / Math.max(width, height));
  return { width: Math.round(width * scale), height: Math.round(height * scale) };
}

function readAsDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(new Error("Gagal baca file"));
    reader.readAsDataURL(file);
  });
}

function loadImage(src: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error("Gagal load gambar"));
    img.src = src;
  });
}

/** The picked image scaled down and re-encoded as a JPEG data address. */
export async function coverDataUrl(file: File): Promise<string> {
  const img = await loadImage(await readAsDataUrl(file));
  const { width, height } = coverSize(img.naturalWidth, img.naturalHeight);
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const ctx = canvas.getContext("2d");
  if (!ctx) throw new Error("Browser tidak dukung canvas 2d");
  ctx.drawImage(img, 0, 0, width, height);
  return canvas.toDataURL("image/jpeg", JPEG_QUALITY);
}
