import { useMutation, useQueryClient, type QueryKey } from "@tanstack/react-query";

/**
 * A change that marks the given kinds stale once it succeeded. Only changes that pass a
 * mutation key are logged by the audit writer.
 */
export function useInvalidatingMutation<TVariables, TResult = void>(
  run: (variables: TVariables) => Promise<TResult>,
  invalidates: readonly QueryKey[],
  mutationKey?: QueryKey,
) {
  const client = useQueryClient();
  return useMutation<TResult, Error, TVariables>({
    ...(mutationKey ? { mutationKey } : {}),
    mutationFn: run,
    onSuccess: () =>
      Promise.all(invalidates.map((queryKey) => client.invalidateQueries({ queryKey }))).then(() => undefined),
  });
}
