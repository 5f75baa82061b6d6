import type { ChartPoint } from "./format";

export const WIDTH = 600;
export const MARGIN = { top: 16, right: 16, bottom: 36, left: 56 } as const;
export const PLOT_WIDTH = WIDTH - MARGIN.left - MARGIN.right;

export type Anchor = "start" | "middle" | "end";
export interface XLabel {
  index: number;
  anchor: Anchor;
}

const plotHeight = (height: number) => height - MARGIN.top - MARGIN.bottom;
const one = (v: number) => v.toFixed(1);

function anchored(indices: number[], n: number): XLabel[] {
  const unique = [...new Set(indices)].filter((i) => i >= 0 && i < n);
  return unique.map((index) => ({
    index,
    anchor: index === 0 ? "start" : index === n - 1 ? "end" : "middle",
  }));
}

export interface GridLine {
  y: number;
  value: number;
}

export interface LineGeometry {
  points: { x: number; y: number }[];
  path: string;
  area: string;
  grid: GridLine[];
  labels: XLabel[];
}

/** Point positions, line and area paths, grid and x labels of the line chart. */
export function lineGeometry(data: readonly ChartPoint[], height: number): LineGeometry {
  const ph = plotHeight(height);
  const values = data.map((d) => d.y);
  const maxY = Math.max(1, ...values);
  const minY = Math.min(0, ...values);
  const range = maxY - minY || 1;
  const n = data.length;
  const step = n > 1 ? PLOT_WIDTH / (n - 1) : 0;
  const points = data.map((d, i) => ({
    x: MARGIN.left + i * step,
    y: MARGIN.top + ph - ((d.y - minY) / range) * ph,
  }));
  const path = points.map((p, i) => `${i === 0 ? "M" : "L"}${one(p.x)},${one(p.y)}`).join(" ");
  const bottom = MARGIN.top + ph;
  const area =
    points.length === 0
      ? ""
      : `${path} L${one(points[points.length - 1].x)},${one(bottom)} L${one(points[0].x)},${one(bottom)} Z`;
  const grid = [
    { y: MARGIN.top, value: maxY },
    { y: MARGIN.top + ph / 2, value: minY + range / 2 },
    { y: bottom, value: minY },
  ];
  const labels =
    n <= 5
      ? anchored(
          data.map((_, i) => i),
          n,
        )
      : anchored([0, Math.floor(n / 2), n - 1], n);
  return { points, path, area, grid, labels };
}

export interface BarGeometry {
  bars: { x: number; y: number; width: number; height: number; centre: number }[];
  grid: GridLine[];
  labels: XLabel[];
}

/** Bar rectangles, grid and x labels of the bar chart. */
export function barGeometry(data: readonly ChartPoint[], height: number): BarGeometry {
  const ph = plotHeight(height);
  const n = data.length;
  const maxY = Math.max(1, ...data.map((d) => d.y));
  const slot = n > 0 ? PLOT_WIDTH / n : 0;
  const width = slot * (n <= 8 ? 0.6 : 0.75);
  const gap = slot - width;
  const bottom = MARGIN.top + ph;
  const bars = data.map((d, i) => {
    const h = (d.y / maxY) * ph;
    return {
      x: MARGIN.left + i * slot + gap / 2,
      y: bottom - h,
      width,
      height: h,
      centre: MARGIN.left + i * slot + slot / 2,
    };
  });
  const grid = [
    { y: MARGIN.top, value: maxY },
    { y: MARGIN.top + ph / 2, value: maxY / 2 },
    { y: bottom, value: 0 },
  ];
  const labels =
    n <= 8
      ? anchored(
          data.map((_, i) => i),
          n,
        )
      : anchored([0, Math.floor(n * 0.25), Math.floor(n * 0.5), Math.floor(n * 0.75), n - 1], n);
  return { bars, grid, labels };
}
