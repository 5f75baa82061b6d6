import { Check } from "lucide-react";
import { AGE_GROUP_LABEL } from "@/entities/recipe";
import { AKG_COMPLIANCE_THRESHOLD, AKG_PER_MEAL, type AkgTarget } from "@/shared/constants/akg";
import { formatNumber, formatRupiah } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";
import { Card, CardHeading, Pill } from "@/shared/ui";
import type { NutritionTotals } from "../model/editor";
import { useRecipeEditor } from "./RecipeEditorProvider";

const BARS: {
  label: string;
  value: keyof NutritionTotals;
  target: keyof AkgTarget;
  unit: string;
  decimals: 0 | 1;
}[] = [
  { label: "Kalori", value: "kcal", target: "kcal", unit: "kcal", decimals: 0 },
  { label: "Protein", value: "p", target: "protein", unit: "g", decimals: 1 },
  { label: "Lemak", value: "f", target: "fat", unit: "g", decimals: 1 },
  { label: "Karbo", value: "c", target: "carbs", unit: "g", decimals: 1 },
  { label: "Zat Besi", value: "iron", target: "iron", unit: "mg", decimals: 1 },
  { label: "Kalsium", value: "ca", target: "calcium", unit: "mg", decimals: 1 },
  { label: "Vit. A", value: "vitA", target: "vitA", unit: "µg", decimals: 0 },
  { label: "Vit. C", value: "vitC", target: "vitC", unit: "mg", decimals: 1 },
];

/** A bar turns green at 80 % of its target, while the score passes at 90. */
export const BAR_GREEN_RATIO = 0.8;

export function NutritionPanel() {
  const { state, meta } = useRecipeEditor();
  const group = state.form.targetAgeGroup;
  const target = AKG_PER_MEAL[group];
  const pass = meta.akgPercent >= AKG_COMPLIANCE_THRESHOLD;
  const stored = meta.isEditing ? meta.existing : undefined;

  return (
    <Card className="re-card re-panel" data-testid="nutrition-panel">
      <CardHeading title="Per Porsi">
        <Pill tone="green">Live</Pill>
      </CardHeading>
      <div className={`re-score ${pass ? "re-score--pass" : "re-score--low"}`} data-testid="akg-score">
        <span className="re-score__label">Skor AKG · {AGE_GROUP_LABEL[group]}</span>
        <span className="re-score__value">{meta.akgPercent}%</span>
        <span className="re-score__status">
          {meta.meetsAKG ? (
            <>
              <Check size={14} aria-hidden="true" /> Memenuhi
            </>
          ) : (
            "Belum cukup"
          )}
        </span>
      </div>
      <ul className="re-bars">
        {BARS.map((b) => {
          const v = meta.perPortion[b.value];
          const t = target[b.target];
          const ratio = v / t;
          const shown = b.decimals === 0 ? formatNumber(roundHalfUp(v)) : toFixedHalfUp(v, 1);
          return (
            <li key={b.label} className="re-bar" data-bar={b.label}>
              <div className="re-bar__head">
                <span>{b.label}</span>
                <span className="re-bar__nums">
                  {shown} / {formatNumber(t)} {b.unit}
                </span>
              </div>
              <div className="re-bar__track">
                <div
                  className={`re-bar__fill ${ratio >= BAR_GREEN_RATIO ? "re-bar__fill--ok" : "re-bar__fill--low"}`}
                  style={{ width: `${Math.min(100, ratio * 100)}%` }}
                />
              </div>
            </li>
          );
        })}
      </ul>
      <div className="re-cost">
        <span className="re-cost__label">Biaya / Porsi</span>
        <span className="re-cost__value" data-testid="cost-per-portion">
          {formatRupiah(roundHalfUp(meta.perPortion.cost))}
        </span>
        <span className="re-muted">Target ≤ Rp 13.500 / porsi</span>
      </div>
      {stored && (
        <dl className="re-status">
          <div>
            <dt>Status</dt>
            <dd>{stored.isFavorite ? <Pill tone="amber">Favorit</Pill> : "Resep biasa"}</dd>
          </div>
          <div>
            <dt>Versi</dt>
            <dd>{stored.version}</dd>
          </div>
          <div>
            <dt>Dipakai di menu</dt>
            <dd>{stored.timesUsed}×</dd>
          </div>
        </dl>
      )}
    </Card>
  );
}
