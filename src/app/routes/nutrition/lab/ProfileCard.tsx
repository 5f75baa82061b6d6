import type { Recipe } from "@/entities/recipe";
import { cn } from "@/shared/lib/cn";
import { roundHalfUp } from "@/shared/lib/round";
import { Card, CardHeading, Pill, Select } from "@/shared/ui";
import { barWidth, deficitWarning, passes, percentText, profileValueText, type ProfileRow } from "./model";

export function ProfileCard({
  loading,
  recipes,
  recipe,
  onChoose,
  groupLabel,
  rows,
  deficit,
}: {
  loading: boolean;
  recipes: readonly Recipe[];
  recipe: Recipe | undefined;
  onChoose: (id: string) => void;
  groupLabel: string;
  rows: readonly ProfileRow[];
  deficit: ProfileRow | null;
}) {
  return (
    <Card className="lab-card lab-profile" data-testid="lab-profile">
      <CardHeading title="Profil Gizi per Resep">
        <Select
          aria-label="Resep"
          className="lab-profile__select"
          value={recipe?.id ?? ""}
          onChange={(e) => onChoose(e.target.value)}
          disabled={recipes.length === 0}
        >
          {recipes.length === 0 ? (
            <option value="">Belum ada resep</option>
          ) : (
            recipes.map((r) => (
              <option key={r.id} value={r.id}>
                {r.name}
              </option>
            ))
          )}
        </Select>
      </CardHeading>
      {loading ? (
        <p className="lab-muted">Memuat resep…</p>
      ) : !recipe ? (
        <p className="lab-muted">Belum ada resep — buat resep di Recipe Builder</p>
      ) : (
        <>
          <div className="lab-profile__meta">
            <span>Target: {groupLabel} per porsi</span>
            {recipe.akgPercentage !== null && (
              <Pill tone={recipe.meetsAKG ? "green" : "amber"}>AKG {roundHalfUp(recipe.akgPercentage)}% (saved)</Pill>
            )}
          </div>
          <div className="lab-profile__rows">
            {rows.map((row) => (
              <div
                key={row.name}
                className={cn("lab-nutrient", passes(row.percent) ? "lab-nutrient--good" : "lab-nutrient--warn")}
                data-nutrient={row.name}
              >
                <div className="lab-nutrient__head">
                  <span className="lab-nutrient__name">{row.name}</span>
                  <span className="lab-nutrient__pct num">{percentText(row.percent)}</span>
                </div>
                <div className="lab-bar">
                  <div className="lab-bar__fill" style={{ width: `${barWidth(row.percent)}%` }} />
                </div>
                <span className="lab-nutrient__value num">{profileValueText(row)}</span>
              </div>
            ))}
          </div>
          {deficit && deficit.percent < 80 && (
            <p className="lab-warn" role="note" data-testid="lab-deficit">
              {deficitWarning(deficit)}
            </p>
          )}
        </>
      )}
    </Card>
  );
}
