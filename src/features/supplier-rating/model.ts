import type { NewSupplier, Supplier } from "@/entities/supplier";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";

export const STAR_LEVELS = [1, 2, 3, 4, 5] as const;

/** The word of a rating, by the rating rounded to a whole number, halves up. */
export const RATING_LABEL: Record<number, string> = {
  1: "Sangat Buruk",
  2: "Kurang",
  3: "Cukup",
  4: "Baik",
  5: "Istimewa",
};

export const ratingWord = (rating: number): string => RATING_LABEL[roundHalfUp(rating)] ?? "";

/** A click on star n gives n; a right click gives n − 0.5. */
export const starRating = (level: number, rightClick: boolean): number => (rightClick ? level - 0.5 : level);

/** Star n is lit from rating n − 0.5 up. */
export const isStarLit = (level: number, rating: number): boolean => rating >= level - 0.5;

export const oneDecimal = (value: number): string => toFixedHalfUp(value, 1);

/** The QC-failure count against the stored one: more failures read as bad news. */
export function countChange(count: number, stored: number): { text: string; tone: "danger" | "brand" } | null {
  const diff = count - stored;
  if (diff === 0) return null;
  return diff > 0
    ? { text: `+${diff} dari sebelumnya`, tone: "danger" }
    : { text: `${diff} dari sebelumnya`, tone: "brand" };
}

/** Two-digit day, short month name and year in the Indonesian locale: "14 Des 2026". */
export function ratingDateStamp(now: Date): string {
  return now.toLocaleDateString("id-ID", { day: "2-digit", month: "short", year: "numeric" });
}

/**
 * The supplier's notes after a rating: a non-blank reason appends one dated line with the reason
 * as typed, and only the whole is trimmed; without a reason the notes stay exactly as they are.
 */
export function notesWithRating(notes: string | null, rating: number, reason: string, now: Date): string | null {
  if (reason.trim() === "") return notes;
  return `${notes ?? ""}\n[${ratingDateStamp(now)}] Rating ${oneDecimal(rating)}: ${reason}`.trim();
}

/** The stored supplier with the new rating, count and notes; everything else as stored. */
export function ratedSupplier(
  supplier: Supplier,
  rating: number,
  qcFailCount: number,
  reason: string,
  now: Date = new Date(),
): NewSupplier & { createdAt: Date; updatedAt: Date } {
  return {
    ...supplier,
    rating,
    qcFailCount,
    notes: notesWithRating(supplier.notes, rating, reason, now),
    updatedAt: now,
  };
}
