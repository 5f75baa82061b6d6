import { Suspense, lazy, useEffect, type ComponentType } from "react";

/**
 * A dialog whose code a screen does not wait for: it is fetched once the screen has drawn (at
 * the first idle moment) or when the dialog first opens, whichever comes first. Closed, the
 * dialog renders nothing, so a closed form runs none of its hooks and reads nothing.
 */
export function lazyDialog<P extends { open: boolean }>(load: () => Promise<ComponentType<P>>): ComponentType<P> {
  let loading: Promise<ComponentType<P>> | null = null;
  const fetchCode = () => (loading ??= load());
  const Loaded = lazy(async () => ({ default: await fetchCode() }));

  function LazyDialog(props: P) {
    useEffect(() => {
      if (typeof requestIdleCallback === "function") {
        const id = requestIdleCallback(() => void fetchCode().catch(() => undefined), { timeout: 2000 });
        return () => cancelIdleCallback(id);
      }
      const id = setTimeout(() => void fetchCode().catch(() => undefined), 500);
      return () => clearTimeout(id);
    }, []);
    if (!props.open) return null;
    return (
      <Suspense fallback={null}>
        <Loaded {...props} />
      </Suspense>
    );
  }
  return LazyDialog;
}
