/** One record under `K`, with the record it refers to under `J` when that was found. */
export type Joined<K extends string, T, J extends string, R> = { [P in K]: T } & { [P in J]?: R };

/**
 * Pairs each record with the one it refers to, in list order. The lookups run together; a
 * reference that is not found is left out of its pair, a lookup that fails fails the whole list.
 */
export async function joinReferenced<T, K extends string, R, J extends string>(
  list: readonly T[],
  key: K,
  idOf: (item: T) => string,
  joinKey: J,
  lookup: (id: string) => Promise<R | null>,
): Promise<Joined<K, T, J, R>[]> {
  const found = await Promise.all(list.map((item) => lookup(idOf(item))));
  return list.map((item, i) => {
    const ref = found[i];
    return (ref ? { [key]: item, [joinKey]: ref } : { [key]: item }) as Joined<K, T, J, R>;
  });
}
