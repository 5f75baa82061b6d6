// DejaVu Sans, cut down to Latin, punctuation, arrows and the marks the reports print
// (see fonts/subset.sh). Inlined so the font arrives with the lazily loaded PDF part.
import regularUrl from "../fonts/DejaVuSans.ttf?inline";
import boldUrl from "../fonts/DejaVuSans-Bold.ttf?inline";
import obliqueUrl from "../fonts/DejaVuSans-Oblique.ttf?inline";
import type { jsPDF } from "jspdf";

export const UNICODE_FONT = "DejaVuSans";

export type FontStyle = "normal" | "bold" | "italic";

const FILES: Record<FontStyle, [name: string, dataUrl: string]> = {
  normal: ["DejaVuSans.ttf", regularUrl],
  bold: ["DejaVuSans-Bold.ttf", boldUrl],
  italic: ["DejaVuSans-Oblique.ttf", obliqueUrl],
};

// The characters above 0x7F that the standard fonts' Windows ANSI encoding holds.
const WIN_ANSI_EXTRA = new Set("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ".split("").map((c) => c.codePointAt(0) as number));

/** Whether Helvetica can draw every character of the text. */
export function fitsWinAnsi(text: string): boolean {
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c < 0x20) {
      if (c !== 0x0a && c !== 0x0d && c !== 0x09) return false;
    } else if (c >= 0x7f && c < 0xa0) {
      return false;
    } else if (c > 0xff && !WIN_ANSI_EXTRA.has(c)) {
      return false;
    }
  }
  return true;
}

const registered = new WeakMap<jsPDF, Set<FontStyle>>();

/**
 * Registers one style of the bundled font in this document, once. Only on demand: jsPDF
 * embeds every registered font, used or not.
 */
export function registerUnicodeFont(doc: jsPDF, style: FontStyle): void {
  let set = registered.get(doc);
  if (!set) {
    set = new Set();
    registered.set(doc, set);
  }
  if (set.has(style)) return;
  const [file, dataUrl] = FILES[style];
  doc.addFileToVFS(file, dataUrl.slice(dataUrl.indexOf(",") + 1));
  doc.addFont(file, UNICODE_FONT, style, "Identity-H");
  set.add(style);
}
