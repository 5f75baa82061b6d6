const AVATAR_COLORS = ["#16a34a", "#0284c7", "#dc2626", "#475569", "#7c3aed", "#ea580c", "#0d9488"] as const;

/** A person's fixed avatar colour: a ×31 hash of the name's UTF-16 code units. */
export function avatarColor(name: string): string {
  let hash = 0;
  for (let i = 0; i < name.length; i++) hash = (Math.imul(hash, 31) + name.charCodeAt(i)) >>> 0;
  return AVATAR_COLORS[hash % AVATAR_COLORS.length];
}

/** "??" without a name, the first two characters of one word, else first and last words' initials. */
export function initials(name: string): string {
  const parts = name.split(/\s+/).filter((p) => p !== "");
  if (parts.length === 0) return "??";
  // By code point, so a character outside the basic plane is never cut in half.
  const chars = (word: string) => Array.from(word);
  if (parts.length === 1) return chars(parts[0]).slice(0, 2).join("").toUpperCase();
  return (chars(parts[0])[0] + chars(parts[parts.length - 1])[0]).toUpperCase();
}
