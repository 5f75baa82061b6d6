/**
 * Hands a file made in memory to the web view's download facility under the given name
 * (normally into the user's Downloads folder). Nothing is kept afterwards.
 */
export function downloadBlob(blob: Blob, fileName: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  link.style.display = "none";
  document.body.appendChild(link);
  link.click();
  link.remove();
  // Revoked later: some web views start the download only after the click returns.
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// Characters that cannot stand in a file name on the desktop platforms, and control characters.
// eslint-disable-next-line no-control-regex
const UNSAFE_FILE_CHARS = /[/\\:*?"<>|\u0000-\u001f\u007f]/g;

/** A text made safe to stand inside a download's file name: each unsafe character becomes "_". */
export function safeFileNamePart(text: string): string {
  return text.replace(UNSAFE_FILE_CHARS, "_");
}
