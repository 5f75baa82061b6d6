import type { Distribution, DistributionWithSchool } from "@/entities/distribution";
import type { School } from "@/entities/sekolah";
import type { Sppg } from "@/entities/sppg";
import type { LabelInput } from "@/features/print-label";
import { COMPLIANCE } from "@/shared/constants";
import { formatDateShort, formatNumber, formatTime } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";

export interface DeliveryStats {
  total: number;
  /** DELIVERED or CONFIRMED, counted per delivery. */
  delivered: number;
  /** Rounded share of all deliveries, 0 when there is none. */
  deliveredShare: number;
  /** PREPARING or IN_TRANSIT. */
  inTransit: number;
  /** Received portions, or the sent ones where no count is stored (a stored 0 counts). */
  portions: number;
  incidents: number;
}

export function deriveStats(rows: readonly DistributionWithSchool[]): DeliveryStats {
  let delivered = 0;
  let inTransit = 0;
  let portions = 0;
  let incidents = 0;
  for (const { distribution: d } of rows) {
    if (d.status === "DELIVERED" || d.status === "CONFIRMED") delivered += 1;
    else if (d.status === "PREPARING" || d.status === "IN_TRANSIT") inTransit += 1;
    else if (d.status === "ISSUE") incidents += 1;
    portions += portionsOf(d);
  }
  const total = rows.length;
  return {
    total,
    delivered,
    deliveredShare: total === 0 ? 0 : roundHalfUp((delivered / total) * 100),
    inTransit,
    portions,
    incidents,
  };
}

export function deliverySubtitle(s: DeliveryStats): string {
  const base = `${s.delivered}/${s.total} sampai · ${s.inTransit} dalam perjalanan`;
  return s.incidents > 0 ? `${base} · ${s.incidents} insiden` : base;
}

/** The portions a row shows: received, else sent. */
export const portionsOf = (d: Pick<Distribution, "portionsReceived" | "portionsSent">): number =>
  d.portionsReceived ?? d.portionsSent;

/** The school's distance under its name, only when it has one other than 0. */
export function distanceLine(school: Pick<School, "distanceFromSppg"> | undefined): string | null {
  const d = school?.distanceFromSppg;
  return d === null || d === undefined || d === 0 ? null : `${toFixedHalfUp(d, 1)} km`;
}

/** The arrival temperature with one decimal, warm enough from the hot-box minimum up. */
export function temperatureCell(t: number | null): { text: string; warm: boolean | null } {
  if (t === null) return { text: "—", warm: null };
  return { text: `${toFixedHalfUp(t, 1)}°C`, warm: t >= COMPLIANCE.HOT_BOX_TEMP_MIN };
}

/** Hour and minute in the Indonesian locale: "09.30". */
export const clockId = (at: Date): string => at.toLocaleTimeString("id-ID", { hour: "2-digit", minute: "2-digit" });

/** "Diterima": the arrival time and receiver once arrived, else "Belum tiba". */
export function receivedCell(d: Pick<Distribution, "actualArrival" | "receivedByName">): string {
  return d.actualArrival ? `${clockId(d.actualArrival)} · ${d.receivedByName ?? "—"}` : "Belum tiba";
}

const DAY_MS = 86_400_000;

/** The deliveries departing within today's local day, in list order. */
export function todaysDeliveries<T extends { distribution: Pick<Distribution, "scheduledDeparture"> }>(
  rows: readonly T[],
  now: Date,
): T[] {
  const start = new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime();
  return rows.filter(({ distribution: d }) => {
    const at = d.scheduledDeparture?.getTime();
    return at !== undefined && at >= start && at < start + DAY_MS;
  });
}

export const LABEL_FOOTER = "SORVEL Dashboard · Hot box harus ≥60°C saat tiba";

/** The box label of one delivery. */
export function buildLabelInput(
  { distribution: d, school }: DistributionWithSchool,
  profile: Pick<Sppg, "name" | "code"> | null | undefined,
  driverName: (id: string | null | undefined) => string | null,
): LabelInput {
  const rows = [
    { label: "No. Kirim", value: d.distributionNumber },
    { label: "Tanggal", value: formatDateShort(d.scheduledDeparture) },
    { label: "Jam", value: formatTime(d.scheduledDeparture) },
    { label: "Porsi", value: `${formatNumber(d.portionsSent)} kotak` },
  ];
  if (d.driverId) rows.push({ label: "Sopir", value: driverName(d.driverId) ?? d.driverId });
  if (d.vehicleNumber) rows.push({ label: "Kendaraan", value: d.vehicleNumber });
  return {
    title: profile?.name ?? "SPPG",
    subtitle: profile?.code,
    tag: "KIRIM",
    primary: school?.name ?? "(sekolah tidak diketahui)",
    rows,
    footer: LABEL_FOOTER,
    docTitle: `Label ${d.distributionNumber}`,
  };
}

export const printAllTitle = (n: number) => `Label Distribusi Hari Ini · ${n} sekolah`;
export const POPUP_BLOCKED = "Browser memblokir pop-up. Izinkan untuk window cetak.";
