import { useCallback, useState } from "react";

export function useBulkSelection() {
  const [selected, setSelected] = useState<Set<string>>(() => new Set());
  const isSelected = useCallback((id: string) => selected.has(id), [selected]);
  const toggle = useCallback((id: string) => {
    setSelected((prev) => {
      const next = new Set(prev);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });
  }, []);
  const toggleAll = useCallback((ids: string[]) => {
    setSelected((prev) => (ids.every((id) => prev.has(id)) ? new Set() : new Set(ids)));
  }, []);
  const clear = useCallback(() => setSelected(new Set()), []);
  return { selected, isSelected, toggle, toggleAll, clear, count: selected.size };
}
