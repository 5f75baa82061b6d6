import { useState } from "react";
import { ChefHat, Star } from "lucide-react";
import { CATEGORY_LABEL, useRecipes } from "@/entities/recipe";
import { formatNumber } from "@/shared/lib/format";
import { roundHalfUp } from "@/shared/lib/round";
import { Card, ChipGroup, ListFrame, ListSkeleton, Pill, SearchInput } from "@/shared/ui";
import { RAIL_CHIPS, railRecipes, type RailChip } from "./model";

/** The recipe bank beside the calendar, for reference while planning. */
export function RecipeRail() {
  const query = useRecipes();
  const [search, setSearch] = useState("");
  const [chip, setChip] = useState<RailChip>("ALL");
  const all = query.data ?? [];
  const shown = railRecipes(all, search, chip);

  return (
    <Card padding="none" className="menu-rail">
      <div className="menu-rail__head">
        <h3 className="menu-rail__title">Pustaka Resep</h3>
        <span className="menu-rail__count" data-testid="rail-count">
          {query.isPending ? "…" : `${all.length} resep`}
        </span>
      </div>
      <div className="menu-rail__controls">
        <SearchInput value={search} onChange={setSearch} placeholder="Cari resep…" />
        <ChipGroup label="Kategori resep" options={RAIL_CHIPS} value={chip} onChange={setChip} />
      </div>
      <ListFrame
        loading={query.isPending}
        error={query.error}
        errorTitle="Gagal memuat resep"
        total={all.length}
        shown={shown.length}
        empty={{ variant: "compact", icon: <ChefHat size={18} />, title: "Belum ada resep" }}
        noMatch={{ variant: "compact", title: "Belum ada hasil pencarian" }}
        skeleton={<ListSkeleton rows={4} height={44} />}
      >
        <ul className="menu-rail__list sorvel-scroll">
          {shown.map((r) => (
            <li key={r.id} className="menu-rail__item" data-recipe-id={r.id}>
              <span className="menu-rail__pic" aria-hidden="true">
                <ChefHat size={16} />
              </span>
              <div className="menu-rail__body">
                <p className="menu-rail__name">
                  {r.name}
                  {r.isFavorite && <Star size={12} className="menu-rail__star" aria-label="Favorit" />}
                </p>
                <p className="menu-rail__sub">
                  {r.caloriesPerPortion !== null && (
                    <span className="num">{formatNumber(roundHalfUp(r.caloriesPerPortion))} kcal</span>
                  )}
                  {r.akgPercentage !== null && (
                    <Pill tone={r.meetsAKG ? "green" : "amber"}>AKG {roundHalfUp(r.akgPercentage)}%</Pill>
                  )}
                  <span>{CATEGORY_LABEL[r.category]}</span>
                </p>
              </div>
            </li>
          ))}
        </ul>
      </ListFrame>
    </Card>
  );
}
