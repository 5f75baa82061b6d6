// One leading honorific followed by white space; "h." and "hj." may stand without the point.
const HONORIFIC = /^\s*(pak|bu|ibu|bapak|h\.?|hj\.?)\s+/i;

export function initialsOf(name: string | null | undefined): string {
  const raw = (name ?? "").trim();
  if (!raw) return "—";
  const rest = raw.replace(HONORIFIC, "").trim();
  if (!rest) return "—";
  const words = rest.split(/\s+/).slice(0, 2);
  return words
    .map((w) => w.charAt(0))
    .join("")
    .toUpperCase();
}
