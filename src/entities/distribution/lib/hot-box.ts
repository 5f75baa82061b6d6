import { COMPLIANCE } from "@/shared/constants";

/** The least share of deliveries that must pass a delivery rule (hot box, photo evidence). */
export const DELIVERY_SHARE_MIN = 0.95;

/** An arrival temperature that keeps the hot-box rule. */
export function passesHotBox(temperature: number): boolean {
  return temperature >= COMPLIANCE.HOT_BOX_TEMP_MIN;
}

/** No delivery counted passes; otherwise at least 95 % must pass. */
export function meetsDeliveryShare(passing: number, total: number): boolean {
  return total === 0 || passing / total >= DELIVERY_SHARE_MIN;
}
