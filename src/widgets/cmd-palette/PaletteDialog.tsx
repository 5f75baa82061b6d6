import { useEffect, useMemo, useRef, useState } from "react";
import { useNavigate } from "@tanstack/react-router";
import {
  BookOpen,
  CalendarDays,
  ChefHat,
  ChevronRight,
  Coins,
  Command,
  FileText,
  FlaskConical,
  History,
  House,
  Leaf,
  Package,
  School,
  Search,
  ShieldCheck,
  ShoppingCart,
  Sparkles,
  Store,
  Truck,
  Users,
  type LucideIcon,
} from "lucide-react";
import { useMenus } from "@/entities/daily-menu";
import { useDistributions } from "@/entities/distribution";
import { useIngredients } from "@/entities/ingredient";
import { useBatches } from "@/entities/production-batch";
import { useRecipes } from "@/entities/recipe";
import { useSchools } from "@/entities/sekolah";
import { useStaffList } from "@/entities/staff";
import { useSuppliers } from "@/entities/supplier";
import { Modal, cn } from "@/shared/ui";
import {
  NAV_RESULTS,
  buildRecordResults,
  clampHighlight,
  displayRows,
  groupResults,
  moveHighlight,
  noResultText,
  rankResults,
  type Result,
  type ResultIcon,
} from "./model";
import "./cmd-palette.css";

const ICONS: Record<ResultIcon, LucideIcon> = {
  house: House,
  calendar: CalendarDays,
  book: BookOpen,
  leaf: Leaf,
  package: Package,
  chef: ChefHat,
  truck: Truck,
  flask: FlaskConical,
  shield: ShieldCheck,
  history: History,
  school: School,
  store: Store,
  users: Users,
  sparkles: Sparkles,
  coins: Coins,
  file: FileText,
  cart: ShoppingCart,
};

export const SEARCH_FOCUS_DELAY_MS = 50;

/** The palette's dialog; the body mounts with it, so every opening starts with an empty text and row 0. */
export function PaletteDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  return (
    <Modal open={open} onClose={onClose} title="" size="lg">
      {open && <PaletteBody onDone={onClose} />}
    </Modal>
  );
}

function PaletteBody({ onDone }: { onDone: () => void }) {
  const navigate = useNavigate();
  const inputRef = useRef<HTMLInputElement>(null);
  const listRef = useRef<HTMLDivElement>(null);
  const [query, setQuery] = useState("");
  const [highlight, setHighlight] = useState(0);

  const recipes = useRecipes().data;
  const ingredients = useIngredients().data;
  const suppliers = useSuppliers().data;
  const schools = useSchools().data;
  const staff = useStaffList().data;
  const batches = useBatches().data;
  const distributions = useDistributions().data;
  const menus = useMenus().data;

  const entries = useMemo(
    () => [
      ...NAV_RESULTS,
      ...buildRecordResults({ recipes, ingredients, suppliers, schools, staff, batches, distributions, menus }),
    ],
    [recipes, ingredients, suppliers, schools, staff, batches, distributions, menus],
  );
  const groups = useMemo(() => groupResults(rankResults(query, entries)), [query, entries]);
  const rows = useMemo(() => displayRows(groups), [groups]);

  // A shorter list puts the highlight back on the first row.
  const active = clampHighlight(highlight, rows.length);
  if (active !== highlight) setHighlight(active);

  useEffect(() => {
    const timer = setTimeout(() => inputRef.current?.focus(), SEARCH_FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  useEffect(() => {
    listRef.current?.querySelector<HTMLElement>(`[data-row="${active}"]`)?.scrollIntoView({ block: "nearest" });
  }, [active]);

  const openRow = (r: Result | undefined) => {
    if (!r) return;
    onDone();
    void navigate({ to: r.to, params: r.params } as Parameters<typeof navigate>[0]);
  };

  const onKeyDown = (e: React.KeyboardEvent) => {
    if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      e.preventDefault();
      setHighlight(moveHighlight(active, e.key === "ArrowDown" ? 1 : -1, rows.length));
    } else if (e.key === "Enter") {
      e.preventDefault();
      openRow(rows[active]);
    }
  };

  let rowIndex = 0;
  return (
    <div className="cmdk" onKeyDown={onKeyDown}>
      <div className="cmdk__search">
        <Search size={16} aria-hidden="true" />
        <input
          ref={inputRef}
          className="cmdk__input"
          value={query}
          placeholder="Cari resep, bahan, supplier, sekolah, staff, batch…"
          aria-label="Cari di seluruh sistem"
          onChange={(e) => setQuery(e.target.value)}
        />
        <kbd className="cmdk__kbd">Esc</kbd>
      </div>
      <div ref={listRef} className="cmdk__list sorvel-scroll" role="listbox" aria-label="Hasil pencarian">
        {rows.length === 0 ? (
          <p className="cmdk__empty">{noResultText(query)}</p>
        ) : (
          groups.map((g) => (
            <div key={g.group} className="cmdk__group" role="group" aria-label={g.group}>
              <p className="cmdk__caption">{g.group}</p>
              {g.items.map((r) => {
                const index = rowIndex++;
                const Icon = ICONS[r.icon];
                const on = index === active;
                return (
                  <div
                    key={r.id}
                    role="option"
                    aria-selected={on}
                    data-row={index}
                    data-result-id={r.id}
                    className={cn("cmdk__row", on && "is-active")}
                    onMouseMove={() => !on && setHighlight(index)}
                    onClick={() => openRow(r)}
                  >
                    <Icon size={16} className="cmdk__icon" aria-hidden="true" />
                    <span className="cmdk__texts">
                      <span className="cmdk__title">{r.title}</span>
                      {r.subtitle && <span className="cmdk__sub">{r.subtitle}</span>}
                    </span>
                    {on && <ChevronRight size={14} className="cmdk__chevron" aria-hidden="true" />}
                  </div>
                );
              })}
            </div>
          ))
        )}
      </div>
      <div className="cmdk__footer">
        <span>
          <Command size={12} aria-hidden="true" /> Cmd/Ctrl + K untuk buka
        </span>
        <span>
          <kbd className="cmdk__kbd">↑↓</kbd> navigasi <kbd className="cmdk__kbd">Enter</kbd> buka
        </span>
      </div>
    </div>
  );
}
