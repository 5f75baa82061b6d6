/**
 * Search values stay plain text: no JSON or number coercion, so an id such as "007" or "123"
 * reaches its screen exactly as written in the address.
 */
export function parsePlainSearch(searchStr: string): Record<string, string> {
  const params = new URLSearchParams(searchStr.startsWith("?") ? searchStr.slice(1) : searchStr);
  const out: Record<string, string> = {};
  for (const [key, value] of params) if (!(key in out)) out[key] = value;
  return out;
}

export function stringifyPlainSearch(search: Record<string, unknown>): string {
  const params = new URLSearchParams();
  for (const [key, value] of Object.entries(search)) {
    if (value === undefined || value === null) continue;
    params.set(key, typeof value === "object" ? JSON.stringify(value) : String(value));
  }
  const text = params.toString();
  return text ? `?${text}` : "";
}

/** Keeps a search value only when it is a non-empty text. */
export function optionalText(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}

export interface TraceabilitySearch {
  incidentId?: string;
  batchId?: string;
}

/**
 * Both keys are always returned: the router merges the raw search under the validated one,
 * so a dropped key would let the raw empty value through.
 */
export function validateTraceabilitySearch(search: Record<string, unknown>): TraceabilitySearch {
  return { incidentId: optionalText(search.incidentId), batchId: optionalText(search.batchId) };
}
