/** One record under `K`, with the record it refers to under `J` when that was found. */
export type Joined<K extends string, T, J extends string, R> = { [P in K]: T } & { [P in J]?: R };

/** Reads the records with the given distinct ids; ids not found are simply not in the answer. */
export type LookupMany<R> = (ids: readonly string[]) => Promise<readonly R[]>;

/**
 * Pairs each record with the one it refers to, in list order. Each distinct reference is read
 * once; a reference that is not found is left out of its pair, a lookup that fails fails the
 * whole list.
 */
export async function joinReferenced<T, K extends string, R extends { id: string }, J extends string>(
  list: readonly T[],
  key: K,
  idOf: (item: T) => string | null | undefined,
  joinKey: J,
  lookup: LookupMany<R>,
): Promise<Joined<K, T, J, R>[]> {
  const ids = new Set<string>();
  for (const item of list) {
    const id = idOf(item);
    if (id) ids.add(id);
  }
  const byId = new Map<string, R>();
  if (ids.size > 0) for (const ref of await lookup([...ids])) byId.set(ref.id, ref);
  return list.map((item) => {
    const id = idOf(item);
    const ref = id ? byId.get(id) : undefined;
    return (ref ? { [key]: item, [joinKey]: ref } : { [key]: item }) as Joined<K, T, J, R>;
  });
}
