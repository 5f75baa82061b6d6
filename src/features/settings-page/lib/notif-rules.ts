import { useCallback, useEffect, useState } from "react";
import { STORAGE_KEYS } from "@/shared/constants";

export type Sev = "kritis" | "tinggi" | "sedang" | "info";
export type ChannelKey = "email" | "push" | "sms";

export interface NotifRule {
  key: string;
  name: string;
  sev: Sev;
  email: boolean;
  push: boolean;
  sms: boolean;
}

export const DEFAULT_RULES: readonly NotifRule[] = [
  { key: "temp_drop", name: "Suhu hot box turun di bawah 60°C", sev: "kritis", email: true, push: true, sms: true },
  { key: "stock_low", name: "Stok bahan akan habis dalam 24 jam", sev: "tinggi", email: true, push: true, sms: false },
  {
    key: "stock_expiring",
    name: "Bahan mendekati tanggal exp (≤2 hari)",
    sev: "tinggi",
    email: true,
    push: true,
    sms: false,
  },
  {
    key: "school_unconfirmed",
    name: "Sekolah belum konfirmasi terima > 30 menit",
    sev: "sedang",
    email: false,
    push: true,
    sms: false,
  },
  { key: "akg_low", name: "AKG menu di bawah 90% target", sev: "sedang", email: true, push: false, sms: false },
  {
    key: "report_pending",
    name: "Laporan harian belum dikirim ke BGN",
    sev: "tinggi",
    email: true,
    push: true,
    sms: false,
  },
  { key: "audit_scheduled", name: "Audit/inspeksi dijadwalkan", sev: "info", email: true, push: true, sms: false },
];

/** Pill colours (fill and text tokens) of a rule's level. */
export const sevPill: Record<Sev, { bg: string; fg: string }> = {
  kritis: { bg: "var(--c-danger-100)", fg: "var(--c-danger-700)" },
  tinggi: { bg: "var(--c-warning-bg)", fg: "var(--c-warning-700)" },
  sedang: { bg: "var(--c-info-bg)", fg: "var(--c-info-700)" },
  info: { bg: "var(--c-stone-100)", fg: "var(--c-stone-700)" },
};

/**
 * The seven rules in their fixed order: a stored object replaces its default whole (matched by
 * key), other stored objects are dropped; a missing, unreadable or non-array value gives the defaults.
 */
export function mergeStoredRules(text: string | null): NotifRule[] {
  let stored: unknown;
  try {
    stored = text === null ? null : JSON.parse(text);
  } catch {
    stored = null;
  }
  if (!Array.isArray(stored)) return DEFAULT_RULES.map((r) => ({ ...r }));
  return DEFAULT_RULES.map((rule) => {
    const found: unknown = stored.find(
      (s: unknown) => typeof s === "object" && s !== null && (s as { key?: unknown }).key === rule.key,
    );
    return found ? (found as NotifRule) : { ...rule };
  });
}

function readRules(): NotifRule[] {
  try {
    return mergeStoredRules(localStorage.getItem(STORAGE_KEYS.notificationSettings));
  } catch {
    return mergeStoredRules(null);
  }
}

function writeRules(rules: readonly NotifRule[]): void {
  try {
    localStorage.setItem(STORAGE_KEYS.notificationSettings, JSON.stringify(rules));
  } catch {
    // A blocked storage keeps the switches for this visit only.
  }
}

/** The rules, written back when the hook starts and after each change. */
export function useNotifRules() {
  const [rules, setRules] = useState<NotifRule[]>(readRules);
  useEffect(() => writeRules(rules), [rules]);
  const setChannel = useCallback((key: string, channel: ChannelKey, on: boolean) => {
    setRules((current) => current.map((r) => (r.key === key ? { ...r, [channel]: on } : r)));
  }, []);
  return { rules, setChannel };
}
