import { roundHalfUp } from "@/shared/lib/round";

/** The targets of one programme meal (about 35 % of the daily adequacy figures). */
export interface AkgTarget {
  kcal: number;
  /** g */
  protein: number;
  /** g */
  fat: number;
  /** g */
  carbs: number;
  /** mg */
  iron: number;
  /** mg */
  calcium: number;
  /** µg RE */
  vitA: number;
  /** mg */
  vitC: number;
}

/** The age groups the unit serves; the recipe records use the same codes. */
export type AkgAgeGroup = "BALITA" | "SD" | "SMP" | "SMA" | "IBU_HAMIL" | "IBU_MENYUSUI" | "LANSIA";

// Stored scores were computed against these values: add rows, never change them.
export const AKG_PER_MEAL: Readonly<Record<AkgAgeGroup, Readonly<AkgTarget>>> = {
  BALITA: { kcal: 500, protein: 18, fat: 18, carbs: 65, iron: 6, calcium: 400, vitA: 320, vitC: 25 },
  SD: { kcal: 700, protein: 25, fat: 25, carbs: 90, iron: 8, calcium: 500, vitA: 450, vitC: 35 },
  SMP: { kcal: 800, protein: 30, fat: 28, carbs: 105, iron: 10, calcium: 550, vitA: 500, vitC: 40 },
  SMA: { kcal: 900, protein: 35, fat: 32, carbs: 120, iron: 11, calcium: 550, vitA: 520, vitC: 45 },
  IBU_HAMIL: { kcal: 850, protein: 38, fat: 30, carbs: 115, iron: 14, calcium: 550, vitA: 500, vitC: 50 },
  IBU_MENYUSUI: { kcal: 900, protein: 38, fat: 32, carbs: 120, iron: 12, calcium: 550, vitA: 600, vitC: 55 },
  LANSIA: { kcal: 650, protein: 28, fat: 22, carbs: 85, iron: 6, calcium: 550, vitA: 480, vitC: 40 },
};

/** A score at or above this meets the nutrition requirement. */
export const AKG_COMPLIANCE_THRESHOLD = 90;

const SCORE_CAP = 200;

export interface AkgPortion {
  kcal: number;
  protein: number;
  iron: number;
  vitA: number;
}

/**
 * The nutrition score of one portion, 0–200: the mean of four key-nutrient ratios × 100,
 * halves upward. Only the mean is capped, so one nutrient far over target still lifts it.
 */
export function akgPercentage(perPortion: AkgPortion, ageGroup: AkgAgeGroup): number {
  const t = AKG_PER_MEAL[ageGroup];
  const mean =
    (perPortion.kcal / t.kcal + perPortion.protein / t.protein + perPortion.iron / t.iron + perPortion.vitA / t.vitA) /
    4;
  return Math.min(roundHalfUp(mean * 100), SCORE_CAP);
}
