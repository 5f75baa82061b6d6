import { format } from "date-fns";
import { id as localeId } from "date-fns/locale";
import type { DailyMenuWithRecipe } from "@/entities/daily-menu";
import type { Distribution } from "@/entities/distribution";
import type { Incident } from "@/entities/incident";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { ProductionBatch } from "@/entities/production-batch";
import type { SampleBank } from "@/entities/sample-bank";
import {
  CLOSED_INCIDENT_STATUSES,
  HOLDING_STATUSES,
  OPEN_STOCK_STATUSES,
  isColdArrival,
  startOfLocalDay,
} from "@/features/alerts";
import { COMPLIANCE, ROUTES } from "@/shared/constants";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";

export type Sev = "kritis" | "tinggi" | "sedang" | "info";
export const SEV_ORDER: readonly Sev[] = ["kritis", "tinggi", "sedang", "info"];

export type NotifIcon = "thermometer" | "timer" | "alert" | "package" | "calendar" | "flask" | "apple" | "truck";

export interface NotifCta {
  label: string;
  to: string;
}

export interface Notif {
  id: string;
  sev: Sev;
  icon: NotifIcon;
  title: string;
  desc: string;
  at: Date;
  actor: string;
  ctas: NotifCta[];
}

export interface CentreRecords {
  batches: readonly ProductionBatch[];
  distributions: readonly Distribution[];
  incidents: readonly Incident[];
  stocks: readonly StockWithRefs[];
  samples: readonly SampleBank[];
  menus: readonly DailyMenuWithRecipe[];
}

const MINUTE_MS = 60_000;
const HOUR_MS = 3_600_000;
const DAY_MS = 86_400_000;

const isNumber = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v);

/** Cuts a text to `max` characters with an ellipsis when it was longer. */
export function cutText(text: string, max: number): string {
  return text.length > max ? `${text.slice(0, max)}…` : text;
}

/** Rounded half-up without a sign; -0 reads 0. */
const roundedAbs = (v: number) => Math.abs(roundHalfUp(v)) || 0;

/**
 * Every alert the records raise at `now`, in kind order, before the rule filter. `staffName`
 * resolves a staff id to a name (the id itself when unknown, null when there is none).
 */
export function buildNotifs(
  records: CentreRecords,
  now: Date,
  staffName: (id: string | null | undefined) => string | null,
): Notif[] {
  const out: Notif[] = [];
  const nowMs = now.getTime();
  const today = startOfLocalDay(now);

  for (const b of records.batches) {
    if (!HOLDING_STATUSES.has(b.status) || !b.holdingTimeDeadline) continue;
    const m = (b.holdingTimeDeadline.getTime() - nowMs) / MINUTE_MS;
    if (m > 30) continue;
    const overdue = m < 0;
    out.push({
      id: `holding-${b.id}`,
      sev: overdue || m < 15 ? "kritis" : "tinggi",
      icon: "timer",
      title: overdue
        ? `Batch ${b.batchNumber} lewat holding deadline`
        : `Batch ${b.batchNumber} mendekati holding deadline`,
      desc: overdue
        ? `Holding time sudah lewat ${roundedAbs(m)} menit. Distribusikan sekarang atau buang.`
        : `Tersisa ${roundHalfUp(m)} menit sebelum holding ${COMPLIANCE.HOLDING_HOURS_MAX} jam habis. Distribusi prioritas.`,
      at: b.holdingTimeStart ?? b.updatedAt,
      actor: "Sistem · holding monitor",
      ctas: [{ label: "Buka Produksi", to: ROUTES.production }],
    });
  }

  for (const d of records.distributions) {
    if (!isColdArrival(d, today)) continue;
    out.push({
      id: `temp-${d.id}`,
      sev: "kritis",
      icon: "thermometer",
      title: `Suhu hot box ${toFixedHalfUp(d.temperatureAtArrival as number, 1)}°C · ${d.distributionNumber}`,
      desc: `Distribusi ${d.distributionNumber} tiba dengan suhu di bawah ${COMPLIANCE.HOT_BOX_TEMP_MIN}°C target. Cek probe + isolasi sampel untuk investigasi.`,
      at: d.actualArrival ?? d.scheduledArrival,
      actor: "Sistem · distribusi telemetri",
      ctas: [{ label: "Buka Distribusi", to: ROUTES.distribution }],
    });
  }

  for (const i of records.incidents) {
    if (CLOSED_INCIDENT_STATUSES.has(i.status)) continue;
    if (i.severity !== "HIGH" && i.severity !== "CRITICAL") continue;
    out.push({
      id: `incident-${i.id}`,
      sev: i.severity === "CRITICAL" ? "kritis" : "tinggi",
      icon: "alert",
      title: `Insiden ${i.severity}: ${i.incidentNumber}`,
      desc: `${cutText(i.description, 120)} (status: ${i.status})`,
      at: i.reportedAt,
      actor: `Dilaporkan ${staffName(i.reportedBy) ?? "Sistem"}`,
      ctas: [{ label: "Buka Telusur", to: ROUTES.traceability }],
    });
  }

  for (const { stock, ingredient, supplier } of records.stocks) {
    if (!OPEN_STOCK_STATUSES.has(stock.status)) continue;
    const min = ingredient?.minStockLevel;
    if (!isNumber(min) || min <= 0 || stock.remainingQuantity > min) continue;
    out.push({
      id: `low-${stock.id}`,
      sev: "tinggi",
      icon: "package",
      title: `Stok ${ingredient?.name ?? stock.batchNumber} hampir habis`,
      desc: `Tersisa ${stock.remainingQuantity} ${stock.unit} (min ${min}). Pertimbangkan order ke ${supplier?.name ?? "supplier"}.`,
      at: stock.updatedAt,
      actor: "Sistem · inventory monitor",
      ctas: [{ label: "Buka Inventori", to: ROUTES.inventory }],
    });
  }

  for (const { stock, ingredient } of records.stocks) {
    if (!OPEN_STOCK_STATUSES.has(stock.status)) continue;
    const d = (stock.expiryAt.getTime() - nowMs) / DAY_MS;
    if (d < -1 || d > 2) continue;
    const expired = d < 0;
    const name = ingredient?.name ?? stock.batchNumber;
    out.push({
      id: `exp-${stock.id}`,
      sev: expired ? "kritis" : "tinggi",
      icon: "calendar",
      title: expired ? `Bahan EXPIRED: ${name}` : `Mendekati exp: ${name}`,
      desc: expired
        ? `Lot ${stock.batchNumber} sudah lewat tanggal exp ${Math.abs(Math.floor(d))} hari. Buang sesuai SOP.`
        : `Lot ${stock.batchNumber} (${stock.remainingQuantity} ${stock.unit}) tersisa ${Math.ceil(d)} hari. FEFO: pakai dulu.`,
      at: stock.expiryAt,
      actor: "Sistem · FEFO monitor",
      ctas: [{ label: "Lihat di Inventori", to: ROUTES.inventory }],
    });
  }

  for (const s of records.samples) {
    if (s.status !== "STORED") continue;
    const h = (s.expiresAt.getTime() - nowMs) / HOUR_MS;
    if (h > 2 || h < -24) continue;
    const over = h <= 0;
    out.push({
      id: `sample-${s.id}`,
      sev: "sedang",
      icon: "flask",
      title: over ? `Sampel ${s.sampleNumber} siap discard` : `Sampel ${s.sampleNumber} mendekati 24j retention`,
      desc: over
        ? `Retention ${COMPLIANCE.SAMPLE_HOLD_HOURS}j sudah selesai. Bisa di-test atau discard.`
        : `Tersisa ${Math.ceil(h)} jam sebelum retention selesai.`,
      at: s.storedAt,
      actor: "Sistem · sample bank",
      ctas: [{ label: "Buka Bank Sampel", to: ROUTES.sampleBank }],
    });
  }

  const weekAgo = nowMs - 7 * DAY_MS;
  for (const { menu, recipe } of records.menus) {
    if (menu.date.getTime() < weekAgo) continue;
    const akg = recipe?.akgPercentage;
    if (!isNumber(akg) || akg >= COMPLIANCE.AKG_MIN) continue;
    out.push({
      id: `akg-${menu.id}`,
      sev: "sedang",
      icon: "apple",
      title: `AKG menu ${recipe?.name ?? "—"} di ${roundHalfUp(akg)}%`,
      desc: `Menu ${format(menu.date, "EEEE, d MMM", { locale: localeId })} di bawah target ${COMPLIANCE.AKG_MIN}% AKG. Pertimbangkan revisi resep.`,
      at: menu.updatedAt,
      actor: "Lab Gizi · auto-analisis",
      ctas: [{ label: "Buka Lab Gizi", to: ROUTES.nutritionLab }],
    });
  }

  for (const d of records.distributions) {
    if (d.scheduledArrival.getTime() < today.getTime() || d.status !== "DELIVERED") continue;
    const arrival = d.actualArrival ?? d.scheduledArrival;
    const since = (nowMs - arrival.getTime()) / MINUTE_MS;
    if (since < 30) continue;
    out.push({
      id: `unconfirmed-${d.id}`,
      sev: "sedang",
      icon: "truck",
      title: `${d.distributionNumber} belum konfirmasi sekolah`,
      desc: `Pengiriman tiba ${roundHalfUp(since)} menit lalu, sekolah belum konfirmasi terima. Hubungi via WA.`,
      at: arrival,
      actor: "Sistem · distribusi",
      ctas: [{ label: "Buka Distribusi", to: ROUTES.distribution }],
    });
  }

  return out;
}

// ---- Stored rules ---------------------------------------------------------------------------

export type ChannelKey = "email" | "push" | "sms";
export const CHANNELS: readonly ChannelKey[] = ["email", "push", "sms"];

/** A rule as stored; only its key and switches matter here. */
export interface StoredRule {
  key: string;
  email: boolean;
  push: boolean;
  sms: boolean;
}

/**
 * The stored rule list, or an empty list when the entry is missing, unreadable or not an
 * array. Entries that are not objects with a text key are skipped.
 */
export function readStoredRules(raw: string | null): StoredRule[] {
  if (raw === null) return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(raw);
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  return parsed
    .filter(
      (r): r is Record<string, unknown> =>
        !!r && typeof r === "object" && typeof (r as { key?: unknown }).key === "string",
    )
    .map((r) => ({ key: r.key as string, email: r.email === true, push: r.push === true, sms: r.sms === true }));
}

const RULE_OF_PREFIX: ReadonlyArray<[string, string]> = [
  ["temp-", "temp_drop"],
  ["low-", "stock_low"],
  ["exp-", "stock_expiring"],
  ["akg-", "akg_low"],
  ["unconfirmed-", "school_unconfirmed"],
];

/** The rule that governs an alert; null for the kinds that always show. */
export function ruleKeyOf(id: string): string | null {
  for (const [prefix, key] of RULE_OF_PREFIX) if (id.startsWith(prefix)) return key;
  return null;
}

/** Hides an alert only when its rule is stored with every switch off. */
export function applyRules(notifs: readonly Notif[], rules: readonly StoredRule[]): Notif[] {
  const byKey = new Map(rules.map((r) => [r.key, r]));
  return notifs.filter((n) => {
    const key = ruleKeyOf(n.id);
    if (!key) return true;
    const rule = byKey.get(key);
    return !rule || rule.email || rule.push || rule.sms;
  });
}

/** Level order, then newest first; equal alerts keep their order. */
export function sortNotifs(notifs: readonly Notif[]): Notif[] {
  return notifs
    .map((n, i) => ({ n, i }))
    .sort(
      (a, b) =>
        SEV_ORDER.indexOf(a.n.sev) - SEV_ORDER.indexOf(b.n.sev) || b.n.at.getTime() - a.n.at.getTime() || a.i - b.i,
    )
    .map(({ n }) => n);
}

/** The centre's list: built, filtered by the stored rules and ordered. */
export function centreNotifs(
  records: CentreRecords,
  now: Date,
  staffName: (id: string | null | undefined) => string | null,
  rules: readonly StoredRule[],
): Notif[] {
  return sortNotifs(applyRules(buildNotifs(records, now, staffName), rules));
}

/** "<n>/<total> aturan" per channel over the stored rules. */
export function channelSummary(rules: readonly StoredRule[]): Record<ChannelKey, { on: number; total: number }> {
  const total = rules.length;
  const count = (c: ChannelKey) => rules.filter((r) => r[c]).length;
  return {
    email: { on: count("email"), total },
    push: { on: count("push"), total },
    sms: { on: count("sms"), total },
  };
}

// ---- Read set and filters -------------------------------------------------------------------

/** The stored read marks; anything but an array of texts reads as none. */
export function parseReadSet(raw: string | null): Set<string> {
  if (raw === null) return new Set();
  try {
    const parsed: unknown = JSON.parse(raw);
    if (!Array.isArray(parsed)) return new Set();
    return new Set(parsed.filter((x): x is string => typeof x === "string"));
  } catch {
    return new Set();
  }
}

export function markRead(read: ReadonlySet<string>, ids: Iterable<string>): Set<string> {
  const next = new Set(read);
  for (const id of ids) next.add(id);
  return next;
}

export type NotifFilter = "all" | "unread" | "kritis" | "tinggi" | "action";

export interface NotifSummary {
  total: number;
  unread: number;
  actionable: number;
  bySev: Record<Sev, number>;
}

export function summarize(notifs: readonly Notif[], read: ReadonlySet<string>): NotifSummary {
  const bySev: Record<Sev, number> = { kritis: 0, tinggi: 0, sedang: 0, info: 0 };
  let unread = 0;
  for (const n of notifs) {
    bySev[n.sev]++;
    if (!read.has(n.id)) unread++;
  }
  return { total: notifs.length, unread, actionable: bySev.kritis + bySev.tinggi, bySev };
}

export function filterNotifs(notifs: readonly Notif[], filter: NotifFilter, read: ReadonlySet<string>): Notif[] {
  switch (filter) {
    case "unread":
      return notifs.filter((n) => !read.has(n.id));
    case "kritis":
    case "tinggi":
      return notifs.filter((n) => n.sev === filter);
    case "action":
      return notifs.filter((n) => n.sev === "kritis" || n.sev === "tinggi");
    default:
      return [...notifs];
  }
}

export function subtitleOf(s: NotifSummary): string {
  if (s.total === 0) return "Semua sistem dalam batas — tidak ada notifikasi aktif";
  return `${s.unread} belum dibaca · ${s.actionable} perlu tindakan · ${s.total} aktif`;
}
