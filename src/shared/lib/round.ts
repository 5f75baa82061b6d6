/**
 * Rounds halves upward to the given number of decimals: 78.85 → 78.9 (toFixed gives 78.8
 * because 78.85 is stored as 78.84999…), 2.5 → 3, -2.5 → -2.
 */
export function roundHalfUp(value: number, decimals = 0): number {
  if (!Number.isFinite(value)) return value;
  const factor = 10 ** decimals;
  // Shift by decimal exponent rather than multiplying, so binary error does not pull a half down.
  const shifted = Number(`${toPlain(value)}e${decimals}`);
  const rounded = Math.floor(shifted + 0.5);
  const result = Number.isFinite(shifted) ? Number(`${rounded}e-${decimals}`) : value;
  return Number.isNaN(result) ? Math.floor(value * factor + 0.5) / factor : result;
}

/** A number's shortest text without exponent notation for the shifts above. */
function toPlain(value: number): string {
  const text = String(value);
  if (!/e/i.test(text)) return text;
  return value.toFixed(20).replace(/\.?0+$/, "");
}

/** roundHalfUp as text with exactly `decimals` digits after the point. */
export function toFixedHalfUp(value: number, decimals = 0): string {
  return roundHalfUp(value, decimals).toFixed(decimals);
}
