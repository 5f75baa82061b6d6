import { useMemo, useState } from "react";
import { ChevronLeft, ChevronRight, Plus } from "lucide-react";
import { STATUS_LABEL, useMenusWithRecipe, type DailyMenu } from "@/entities/daily-menu";
import { formatRupiah } from "@/shared/lib/format";
import { addLocalDays, localDayKey, weekStartOf } from "@/shared/lib/local-date";
import { roundHalfUp } from "@/shared/lib/round";
import { Button, Card, ErrorCard, Pill } from "@/shared/ui";
import { DAY_NAMES, groupByDay, menusBetween, scoreTone, tileSlot, weekDays, weekLabel } from "./model";

export interface MenuCalendarProps {
  onAddDate: (date: Date) => void;
  onEditMenu: (menu: DailyMenu) => void;
}

export function MenuCalendar({ onAddDate, onEditMenu }: MenuCalendarProps) {
  const query = useMenusWithRecipe();
  const today = new Date();
  const todayKey = localDayKey(today);
  const [monday, setMonday] = useState(() => weekStartOf(today));

  const days = weekDays(monday);
  const byDay = useMemo(() => groupByDay(menusBetween(query.data ?? [], monday, 7)), [query.data, monday]);

  return (
    <Card padding="none" className="menu-cal">
      <div className="menu-cal__head">
        <Button
          variant="ghost"
          size="icon"
          aria-label="Minggu sebelumnya"
          title="Minggu sebelumnya"
          onClick={() => setMonday((m) => addLocalDays(m, -7))}
        >
          <ChevronLeft size={16} aria-hidden="true" />
        </Button>
        <h3 className="menu-cal__label" data-testid="week-label">
          {weekLabel(monday)}
        </h3>
        <Button
          variant="ghost"
          size="icon"
          aria-label="Minggu berikutnya"
          title="Minggu berikutnya"
          onClick={() => setMonday((m) => addLocalDays(m, 7))}
        >
          <ChevronRight size={16} aria-hidden="true" />
        </Button>
        <Button variant="secondary" size="sm" onClick={() => setMonday(weekStartOf(new Date()))}>
          Hari ini
        </Button>
        {query.isPending && <span className="menu-cal__loading">Memuat menu…</span>}
      </div>
      {query.isError && <ErrorCard title="Gagal memuat menu" error={query.error} />}
      <div className="menu-cal__grid">
        {days.map((day, i) => {
          const key = localDayKey(day);
          const rows = byDay.get(key) ?? [];
          const isToday = key === todayKey;
          return (
            <section key={key} className="menu-cal__day" data-day={key} aria-label={`${DAY_NAMES[i]} ${day.getDate()}`}>
              <header className={isToday ? "menu-cal__dayhead menu-cal__dayhead--today" : "menu-cal__dayhead"}>
                <span className="menu-cal__dayname">{DAY_NAMES[i]}</span>
                <span className="menu-cal__daynum num">{day.getDate()}</span>
                {isToday && <Pill tone="green">Hari ini</Pill>}
              </header>
              <div className="menu-cal__cells">
                {rows.length === 0 ? (
                  <button type="button" className="menu-cal__add" onClick={() => onAddDate(day)}>
                    <Plus size={14} aria-hidden="true" />
                    Tambah menu
                  </button>
                ) : (
                  <>
                    {rows.map((row) => {
                      const { menu, recipe } = row;
                      const slot = tileSlot(row);
                      const name = recipe?.name ?? "(resep tidak ditemukan)";
                      return (
                        <button
                          key={menu.id}
                          type="button"
                          className={`menu-tile menu-tile--${menu.status.toLowerCase()}`}
                          style={{
                            background: `var(--c-menu-tag-${slot}-bg)`,
                            color: `var(--c-menu-tag-${slot}-fg)`,
                          }}
                          data-menu-id={menu.id}
                          data-slot={slot}
                          title={`${name} · ${STATUS_LABEL[menu.status]}`}
                          onClick={() => onEditMenu(menu)}
                        >
                          <span className="menu-tile__name">{name}</span>
                          <span className="menu-tile__meta num">{menu.plannedPortions} porsi</span>
                          {recipe?.costPerPortion != null && (
                            <span className="menu-tile__meta num">
                              {formatRupiah(roundHalfUp(recipe.costPerPortion))}/porsi
                            </span>
                          )}
                          {recipe?.akgPercentage != null && (
                            <Pill tone={scoreTone(recipe.akgPercentage)} className="menu-tile__pill">
                              AKG {roundHalfUp(recipe.akgPercentage)}%
                            </Pill>
                          )}
                        </button>
                      );
                    })}
                    <button
                      type="button"
                      className="menu-cal__more"
                      title="Tambah menu lain di tanggal ini"
                      aria-label="Tambah menu lain di tanggal ini"
                      onClick={() => onAddDate(day)}
                    >
                      <Plus size={12} aria-hidden="true" />
                      Tambah
                    </button>
                  </>
                )}
              </div>
            </section>
          );
        })}
      </div>
    </Card>
  );
}
