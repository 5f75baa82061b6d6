export type ClassPart = string | false | null | undefined | 0;

// Utility classes of the stylesheet that set one property each: of two classes
// from the same group the later wins, so callers can override a component's defaults.
const GROUPS: [string, RegExp][] = [
  ["bg", /^bg-/],
  ["border-color", /^border-(?!0$|2$|t$|b$|l$|r$|x$|y$)/],
  ["text-size", /^text-(xs|sm|base|lg|xl|2xl|3xl|\d+)$/],
  ["text-align", /^text-(left|center|right)$/],
  ["text-color", /^text-/],
  ["font-weight", /^font-(normal|medium|semibold|bold|extrabold)$/],
  ["display", /^(block|inline|inline-block|flex|inline-flex|grid|hidden)$/],
  ["w", /^w-/],
  ["h", /^h-/],
  ["p", /^p-/],
  ["px", /^px-/],
  ["py", /^py-/],
  ["m", /^m-/],
  ["mt", /^mt-/],
  ["mb", /^mb-/],
  ["gap", /^gap-/],
  ["rounded", /^rounded(-|$)/],
];

function groupOf(cls: string): string | null {
  const bare = cls.slice(cls.lastIndexOf(":") + 1);
  const variant = cls.slice(0, cls.lastIndexOf(":") + 1);
  for (const [name, re] of GROUPS) if (re.test(bare)) return variant + name;
  return null;
}

/** Joins class names, dropping empty parts; the later of two conflicting utilities wins. */
export function cn(...parts: ClassPart[]): string {
  const tokens: string[] = [];
  for (const part of parts) {
    if (!part) continue;
    for (const t of String(part).split(/\s+/)) if (t) tokens.push(t);
  }
  const seenGroups = new Set<string>();
  const seen = new Set<string>();
  const kept: string[] = [];
  for (let i = tokens.length - 1; i >= 0; i--) {
    const t = tokens[i];
    if (seen.has(t)) continue;
    const g = groupOf(t);
    if (g) {
      if (seenGroups.has(g)) continue;
      seenGroups.add(g);
    }
    seen.add(t);
    kept.push(t);
  }
  return kept.reverse().join(" ");
}
