import { useMemo, useState } from "react";
import { Link } from "@tanstack/react-router";
import { CalendarPlus } from "lucide-react";
import { useMenusWithRecipe } from "@/entities/daily-menu";
import { ROUTES } from "@/shared/constants";
import { cn } from "@/shared/lib/cn";
import { Card } from "@/shared/ui/Card";
import { Pill } from "@/shared/ui/Pill";
import { menuCard, referenceTimes, todaysMenu } from "./model";

const NO_MENUS: never[] = [];

function PlateArt() {
  return (
    <svg viewBox="0 0 120 120" className="dash-menu__plate" aria-hidden="true">
      <ellipse cx="60" cy="66" rx="46" ry="40" className="dash-menu__plate-rim" />
      <ellipse cx="60" cy="62" rx="36" ry="30" className="dash-menu__plate-well" />
      <circle cx="48" cy="58" r="12" className="dash-menu__rice" />
      <ellipse cx="72" cy="56" rx="11" ry="8" className="dash-menu__side" />
      <ellipse cx="66" cy="74" rx="12" ry="6" className="dash-menu__greens" />
    </svg>
  );
}

export function TodayMenu() {
  const [today] = useState(() => referenceTimes(new Date()).today);
  const menus = useMenusWithRecipe().data ?? NO_MENUS;
  const hit = useMemo(() => todaysMenu(menus, today), [menus, today]);

  if (!hit?.recipe) {
    return (
      <Card className="dash-menu dash-menu--empty">
        <CalendarPlus size={28} className="dash-menu__empty-icon" aria-hidden="true" />
        <p className="dash-menu__empty-title">Belum ada menu hari ini</p>
        <p className="dash-menu__empty-text">Tambah menu di Perencanaan Menu untuk lihat preview hero</p>
        <Link to={ROUTES.menuPlanning} className="ui-btn ui-btn--primary ui-btn--sm">
          Atur Menu
        </Link>
      </Card>
    );
  }

  const card = menuCard(hit.menu, hit.recipe);
  return (
    <Link to={ROUTES.recipes} className="dash-menu dash-menu--filled ui-card ui-card--border">
      <div className="dash-menu__hero">
        <PlateArt />
        <span className="dash-menu__badge">HARI INI</span>
      </div>
      <div className="dash-menu__body">
        <div className="dash-menu__pills">
          <Pill tone="blue">{card.category}</Pill>
          {card.tags.map((t) => (
            <Pill key={t} tone="gray">
              {t}
            </Pill>
          ))}
        </div>
        <h3 className="dash-menu__name">{card.name}</h3>
        <p className="dash-menu__line">{card.line}</p>
        <dl className="dash-menu__figures">
          {card.figures.map((f) => (
            <div key={f.label} className="dash-menu__figure">
              <dt>{f.label}</dt>
              <dd className={cn("num", f.good && f.value !== "—" && "dash-menu__good")}>
                {f.value}
                {f.value !== "—" && f.unit && <small> {f.unit}</small>}
              </dd>
            </div>
          ))}
        </dl>
      </div>
    </Link>
  );
}
