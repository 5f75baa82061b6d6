import { getHostBridge, invokeHost, type HostBridge } from "@/shared/db";

/** The host's code for the local application-data folder. */
export const APP_LOCAL_DATA = 15;
export const PHOTO_DIR = "photos";

interface Ready {
  root: string;
  toAddress: (absPath: string) => string;
}

let ready: Ready | null = null;
let starting: Promise<void> | null = null;

function requireBridge(bridge: HostBridge | undefined): HostBridge {
  if (!bridge) throw new Error("Host bridge tidak tersedia (window.__SORVEL_HOST__)");
  return bridge;
}

/**
 * Learns where the local data folder is and makes sure photos/ exists. Runs once; only a
 * failure to learn the folder is thrown (a failed check or mkdir shows up at the next write).
 */
export function initPhotoStorage(bridge: HostBridge | undefined = getHostBridge()): Promise<void> {
  if (ready) return Promise.resolve();
  if (starting) return starting;
  starting = (async () => {
    try {
      const host = requireBridge(bridge);
      const root = await invokeHost<string>(host, "plugin:path|resolve_directory", {
        directory: APP_LOCAL_DATA,
      });
      if (typeof root !== "string" || root === "") throw new Error("Folder data lokal tidak diketahui");
      const where = { path: PHOTO_DIR, options: { baseDir: APP_LOCAL_DATA } };
      const exists = await invokeHost<boolean>(host, "plugin:fs|exists", where).catch(() => false);
      if (exists !== true) {
        await invokeHost(host, "plugin:fs|mkdir", {
          path: PHOTO_DIR,
          options: { baseDir: APP_LOCAL_DATA, recursive: true },
        }).catch(() => undefined);
      }
      ready = { root, toAddress: (abs) => host.convertFileSrc(abs) };
    } finally {
      starting = null;
    }
  })();
  return starting;
}

/** Forgets the folder, as before start-up. For tests. */
export function resetPhotoStorage(): void {
  ready = null;
  starting = null;
}

/** The file extension of a MIME type; the checks run in this order and are case-sensitive. */
export function photoExtension(mimeType: string): string {
  if (mimeType.includes("jpeg") || mimeType.includes("jpg")) return "jpg";
  if (mimeType.includes("png")) return "png";
  if (mimeType.includes("webp")) return "webp";
  if (mimeType.includes("gif")) return "gif";
  return "bin";
}

const BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;

function decodeBase64(text: string): Uint8Array {
  const compact = text.replace(/\s+/g, "");
  if (!BASE64.test(compact) || compact.length % 4 === 1) {
    throw new Error("Data foto bukan Base64 yang valid");
  }
  const binary = atob(compact);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The id becomes a file name: nothing that could climb out of photos/.
const SAFE_ID = /^[A-Za-z0-9][A-Za-z0-9._-]*$/;

/**
 * Writes a data URL as photos/<id>.<ext> and returns that relative path; any other value is
 * already a stored path and comes back unchanged without writing.
 */
export async function writePhotoFile(
  id: string,
  filePathOrDataUrl: string,
  mimeType: string,
  bridge: HostBridge | undefined = getHostBridge(),
): Promise<string> {
  if (!filePathOrDataUrl.startsWith("data:")) return filePathOrDataUrl;
  if (!SAFE_ID.test(id) || id.includes("..")) throw new Error(`ID foto tidak valid: ${JSON.stringify(id)}`);
  const comma = filePathOrDataUrl.indexOf(",");
  const bytes = decodeBase64(comma < 0 ? filePathOrDataUrl : filePathOrDataUrl.slice(comma + 1));
  const relPath = `${PHOTO_DIR}/${id}.${photoExtension(mimeType)}`;
  await invokeHost(requireBridge(bridge), "plugin:fs|write_file", bytes, {
    headers: {
      path: encodeURIComponent(relPath),
      options: JSON.stringify({ baseDir: APP_LOCAL_DATA }),
    },
  });
  return relPath;
}

/**
 * The address of a stored photo for an image source. Synchronous: empty, data:, blob: and
 * http(s) values, and every value before start-up has found the folder, come back unchanged.
 */
export function photoSrc(stored: string | null | undefined): string {
  if (!stored) return stored ?? "";
  if (stored.startsWith("data:") || stored.startsWith("blob:") || stored.startsWith("http")) return stored;
  if (!ready) return stored;
  const sep = ready.root.includes("\\") ? "\\" : "/";
  const root = ready.root.endsWith("/") || ready.root.endsWith("\\") ? ready.root.slice(0, -1) : ready.root;
  const rel = stored.replace(/^[/\\]+/, "").replace(/\//g, sep);
  return ready.toAddress(`${root}${sep}${rel}`);
}
