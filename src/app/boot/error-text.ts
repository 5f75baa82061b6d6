/** The text the gate shows for an error: message, else name, else its text form. */
export function errorText(error: unknown): string {
  if (error instanceof Error) {
    return error.message || error.name || String(error) || "Unknown error";
  }
  if (error && typeof error === "object") {
    const e = error as { message?: unknown; name?: unknown };
    if (typeof e.message === "string" && e.message) return e.message;
    if (typeof e.name === "string" && e.name) return e.name;
  }
  const text = error === undefined || error === null ? "" : String(error);
  return text || "Unknown error";
}

export function errorStack(error: unknown): string | undefined {
  const stack = (error as { stack?: unknown } | null | undefined)?.stack;
  return typeof stack === "string" && stack ? stack : undefined;
}

export function copyableReport(runtime: string, error: unknown): string {
  return `Runtime: ${runtime}\nError: ${errorText(error)}\n\nStack:\n${errorStack(error) ?? ""}`;
}
