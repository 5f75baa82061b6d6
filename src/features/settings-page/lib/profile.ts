import type { Sppg } from "@/entities/sppg";
import { toFixedHalfUp } from "@/shared/lib/round";

/** Village, district, city and province, the empty ones dropped. */
export function locationLine(p: Pick<Sppg, "village" | "district" | "city" | "province">): string {
  return [p.village, p.district, p.city, p.province].filter((part) => part !== null && part !== "").join(", ");
}

/** Both coordinates to four decimals, or "—" unless both are set and not zero. */
export function coordinatesText(p: Pick<Sppg, "latitude" | "longitude">): string {
  const { latitude: lat, longitude: lng } = p;
  if (lat === null || lng === null || lat === 0 || lng === 0) return "—";
  return `${toFixedHalfUp(lat, 4)}, ${toFixedHalfUp(lng, 4)}`;
}
