/** The programme's thresholds, shared by screens and reports. */
export const COMPLIANCE = {
  SAMPLE_HOLD_HOURS: 24,
  HOLDING_HOURS_MAX: 4,
  HOT_BOX_TEMP_MIN: 60,
  COOK_CORE_TEMP_MIN: 75,
  UMKM_RATIO_MIN: 75,
  CASHLESS_RATIO_MIN: 90,
  AKG_MIN: 90,
  PROTEIN_VARIETY_MIN: 5,
  INCIDENT_REPORT_SLA_HOURS: 24,
  TRACEABILITY_MAX_SECONDS: 60,
} as const;

export type ComplianceKey = keyof typeof COMPLIANCE;

/** One line of the compliance checklist. */
export interface ComplianceCheck {
  item: string;
  ok: boolean;
  detail: string;
}

/**
 * The protein kinds of the menu-variety rule: each family is a list of case-insensitive
 * substrings, and a text matching any of them counts that kind once.
 */
export const PROTEIN_PATTERNS: readonly (readonly string[])[] = [
  ["ayam"],
  ["telur"],
  ["ikan", "tuna", "kakap", "tongkol", "teri", "lele"],
  ["tempe", "tahu"],
  ["sapi", "rendang"],
  ["susu"],
];
