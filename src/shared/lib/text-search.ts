// Search over a year's rows: each row's searchable texts are lower-cased and joined once per
// data change, so a keystroke costs one substring test per row and nothing else.

/** Stands between a row's fields, so a query never matches across two of them. */
const FIELD_BREAK = "\u0000";

/** Each row's searchable fields (missing ones skipped), lower case, in the rows' order. */
export function searchTexts<T>(
  rows: readonly T[],
  fields: (row: T) => readonly (string | null | undefined)[],
): string[] {
  return rows.map((row) =>
    fields(row)
      .filter((text): text is string => typeof text === "string" && text !== "")
      .join(FIELD_BREAK)
      .toLowerCase(),
  );
}

/** The search box's text as the filter compares it: trimmed, lower case. */
export const searchNeedle = (query: string) => query.trim().toLowerCase();

/**
 * The rows whose text holds the query (all rows for an empty query) and that pass `keep`,
 * in their order. `texts` are the rows' `searchTexts`, index for index.
 */
export function filterByText<T>(
  rows: readonly T[],
  texts: readonly string[],
  query: string,
  keep?: (row: T) => boolean,
): T[] {
  const needle = searchNeedle(query);
  const out: T[] = [];
  for (let i = 0; i < rows.length; i++) {
    const row = rows[i] as T;
    if (keep && !keep(row)) continue;
    if (needle !== "" && !(texts[i] ?? "").includes(needle)) continue;
    out.push(row);
  }
  return out;
}
