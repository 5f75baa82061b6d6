import { useState } from "react";

/**
 * State seeded from `seed` when first drawn and again only when `key` changes: a refetch
 * of the same record (window focus, an invalidation) keeps what the user is editing.
 */
export function useSeededState<T>(key: string, seed: () => T) {
  const [seededKey, setSeededKey] = useState(key);
  const [state, setState] = useState(seed);
  if (seededKey !== key) {
    setSeededKey(key);
    const next = seed();
    setState(next);
    return [next, setState] as const;
  }
  return [state, setState] as const;
}
