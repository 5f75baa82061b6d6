/** A channel the host streams messages on; it serialises as "__CHANNEL__:<id>". */
export interface HostChannel<T = unknown> {
  onmessage: (message: T) => void;
  toJSON(): string;
}

/** The page bridge that the desktop host injects before the bundle runs. */
export interface HostBridge {
  invoke(cmd: string, args?: unknown, options?: { headers?: Record<string, string> }): Promise<unknown>;
  convertFileSrc(absPath: string): string;
  Channel?: new <T = unknown>(onmessage?: (message: T) => void) => HostChannel<T>;
  transport?: string;
}

interface HostWindow {
  __SORVEL_HOST__?: HostBridge;
  __SORVEL_HOST_NAMESPACE__?: unknown;
  __SORVEL_IS_HOST__?: boolean;
  __SORVEL_RUNTIME__?: string;
}

function hostWindow(): (Window & HostWindow) | undefined {
  return typeof window === "undefined" ? undefined : (window as Window & HostWindow);
}

export function getHostBridge(): HostBridge | undefined {
  return hostWindow()?.__SORVEL_HOST__;
}

/**
 * The desktop host is present when the page has its bridge, its namespace object or its
 * marker; the user agent is a last resort while the bridge may still be loading.
 */
export function detectHost(win: HostWindow | undefined = hostWindow(), userAgent?: string): boolean {
  if (win?.__SORVEL_HOST__ || win?.__SORVEL_HOST_NAMESPACE__ || win?.__SORVEL_IS_HOST__ === true) {
    return true;
  }
  const ua = userAgent ?? (typeof navigator === "undefined" ? "" : navigator.userAgent);
  return /sorvel/i.test(ua ?? "");
}

/**
 * The host refuses with a plain text; turn anything thrown into an Error carrying that text so
 * callers can always read `.message`.
 */
export function toError(reason: unknown): Error {
  if (reason instanceof Error) return reason;
  if (typeof reason === "string") return new Error(reason);
  if (reason && typeof reason === "object" && typeof (reason as { message?: unknown }).message === "string") {
    return new Error((reason as { message: string }).message);
  }
  return new Error(reason === undefined || reason === null ? "unknown" : String(reason));
}

/** Invokes a host command; a refusal rejects with an Error whose message is the host's text. */
export async function invokeHost<T = unknown>(
  bridge: HostBridge,
  cmd: string,
  args?: unknown,
  options?: { headers?: Record<string, string> },
): Promise<T> {
  try {
    return (await bridge.invoke(cmd, args, options)) as T;
  } catch (reason) {
    throw toError(reason);
  }
}

export function publishRuntime(tag: string): void {
  const win = hostWindow();
  if (win) win.__SORVEL_RUNTIME__ = tag;
}

export function readRuntime(): string | undefined {
  return hostWindow()?.__SORVEL_RUNTIME__;
}
