import { useEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { cn } from "@/shared/lib/cn";

export interface TabDef<K extends string> {
  key: K;
  label: string;
  icon?: ReactNode;
}

export const tabId = (key: string) => `settings-tab-${key}`;
export const panelId = (key: string) => `settings-panel-${key}`;

/** The next tab for a navigation key, wrapping at both ends; null for other keys. */
export function tabForKey(key: string, index: number, count: number): number | null {
  switch (key) {
    case "ArrowRight":
      return (index + 1) % count;
    case "ArrowLeft":
      return (index - 1 + count) % count;
    case "Home":
      return 0;
    case "End":
      return count - 1;
    default:
      return null;
  }
}

/** Whether part of the list still lies beyond its right edge (a pixel's rounding is no tab). */
export function hiddenOnRight(list: { scrollLeft: number; clientWidth: number; scrollWidth: number }): boolean {
  return list.scrollLeft + list.clientWidth < list.scrollWidth - 1;
}

/** The settings tab bar: only the selected tab is in the Tab order; arrows, Home and End move it. */
export function TabNav<K extends string>({
  tabs,
  value,
  onChange,
}: {
  tabs: readonly TabDef<K>[];
  value: K;
  onChange: (key: K) => void;
}) {
  const refs = useRef<(HTMLButtonElement | null)[]>([]);
  const listRef = useRef<HTMLDivElement>(null);
  // The fade over the right edge stays only while a tab is cut off there.
  const [moreRight, setMoreRight] = useState(false);
  useEffect(() => {
    const list = listRef.current;
    if (!list) return;
    const update = () => setMoreRight(hiddenOnRight(list));
    update();
    list.addEventListener("scroll", update, { passive: true });
    const resized = new ResizeObserver(update);
    resized.observe(list);
    return () => {
      list.removeEventListener("scroll", update);
      resized.disconnect();
    };
  }, []);
  // The bar shows no scroll bar: the selected tab is centred in it, so the tabs beside it come
  // into view and a mouse reaches the hidden ones click by click.
  const selectedIndex = tabs.findIndex((t) => t.key === value);
  useEffect(() => {
    const tab = refs.current[selectedIndex];
    const list = tab?.parentElement;
    if (!tab || !list || list.scrollWidth <= list.clientWidth) return;
    const t = tab.getBoundingClientRect();
    const l = list.getBoundingClientRect();
    list.scrollLeft += t.left + t.width / 2 - (l.left + l.width / 2);
  }, [selectedIndex]);
  const onKeyDown = (e: KeyboardEvent<HTMLButtonElement>, index: number) => {
    const next = tabForKey(e.key, index, tabs.length);
    if (next === null) return;
    e.preventDefault();
    onChange(tabs[next].key);
    refs.current[next]?.focus();
  };
  return (
    <div className={cn("settings-tabs", moreRight && "settings-tabs--more")}>
      <div ref={listRef} role="tablist" aria-label="Pengaturan" className="settings-tabs__list">
        {tabs.map((t, i) => {
          const selected = t.key === value;
          return (
            <button
              key={t.key}
              ref={(el) => {
                refs.current[i] = el;
              }}
              type="button"
              role="tab"
              id={tabId(t.key)}
              aria-selected={selected}
              aria-controls={panelId(t.key)}
              tabIndex={selected ? 0 : -1}
              className={cn("settings-tabs__tab", selected && "is-selected")}
              onClick={() => onChange(t.key)}
              onKeyDown={(e) => onKeyDown(e, i)}
            >
              {t.icon}
              {t.label}
            </button>
          );
        })}
      </div>
    </div>
  );
}
