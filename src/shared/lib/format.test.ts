import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { formatDateLong, formatDateShort, formatNumber, formatRelativeTime, formatRupiah, formatTime } from "./format";

describe("formatNumber / formatRupiah", () => {
  it.each([
    [2500, "2.500"],
    [1000, "1.000"],
    [1234567.5, "1.234.567,5"],
    [1.23456, "1,235"],
    [1.0005, "1,001"],
    [-1.0005, "-1,001"],
    [0.1 + 0.2, "0,3"],
    [-0.0001, "0"],
    [999, "999"],
    [Number.NaN, "—"],
  ])("formatNumber(%s) = %s", (value, text) => {
    expect(formatNumber(value)).toBe(text);
  });

  it.each([
    [14000, "Rp 14.000"],
    [1000.5, "Rp 1.000,5"],
    [-5000, "Rp -5.000"],
    [0, "Rp 0"],
    [Number.POSITIVE_INFINITY, "—"],
  ])("formatRupiah(%s) = %s", (value, text) => {
    expect(formatRupiah(value)).toBe(text);
  });
});

describe("dates in Asia/Jakarta", () => {
  const may7 = new Date(2026, 4, 7, 9, 30);

  it("formats long, short and time, from a Date or epoch milliseconds", () => {
    for (const v of [may7, may7.getTime()]) {
      expect(formatDateLong(v)).toBe("7 Mei 2026");
      expect(formatDateShort(v)).toBe("07/05/2026");
      expect(formatTime(v)).toBe("09:30");
    }
    expect(formatDateLong(new Date(2026, 7, 17))).toBe("17 Agustus 2026");
  });

  it("shows a dash for an invalid date instead of throwing", () => {
    expect(formatDateLong(Number.NaN)).toBe("—");
    expect(formatRelativeTime(new Date("nope"))).toBe("—");
  });
});

describe("formatRelativeTime", () => {
  const now = new Date(2026, 4, 7, 12, 0, 0).getTime();
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(now);
  });
  afterEach(() => vi.useRealTimers());

  const S = 1000;
  const M = 60 * S;
  const H = 60 * M;
  const D = 24 * H;
  it.each([
    [0, "kurang dari 1 menit yang lalu"],
    [29 * S, "kurang dari 1 menit yang lalu"],
    [30 * S, "1 menit yang lalu"],
    [90 * S, "2 menit yang lalu"],
    [5 * M, "5 menit yang lalu"],
    [44 * M, "44 menit yang lalu"],
    [45 * M, "sekitar 1 jam yang lalu"],
    [90 * M, "sekitar 2 jam yang lalu"],
    [36 * H, "1 hari yang lalu"],
    [-2 * D, "dalam waktu 2 hari"],
    [31 * D, "sekitar 1 bulan yang lalu"],
    [400 * D, "sekitar 1 tahun yang lalu"],
  ])("%s ms ago → %s", (ago, text) => {
    expect(formatRelativeTime(now - ago)).toBe(text);
  });
});
