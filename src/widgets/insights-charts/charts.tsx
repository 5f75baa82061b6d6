import { cn } from "@/shared/ui";
import { wholeNumber, type ChartPoint } from "./format";
import { MARGIN, WIDTH, barGeometry, lineGeometry, type GridLine, type XLabel } from "./geometry";
import "./insights-charts.css";

function NoData() {
  return <div className="ins-chart__empty">Belum ada data</div>;
}

function Grid({ grid, formatY }: { grid: GridLine[]; formatY: (v: number) => string }) {
  return (
    <g className="ins-chart__grid">
      {grid.map((g, i) => (
        <g key={i}>
          <line x1={MARGIN.left} x2={WIDTH - MARGIN.right} y1={g.y} y2={g.y} strokeDasharray="3 3" strokeWidth={1} />
          <text x={MARGIN.left - 6} y={g.y} textAnchor="end" dominantBaseline="middle" className="ins-chart__axis">
            {formatY(g.value)}
          </text>
        </g>
      ))}
    </g>
  );
}

function XLabels({
  labels,
  data,
  at,
  height,
}: {
  labels: XLabel[];
  data: readonly ChartPoint[];
  at: (i: number) => number;
  height: number;
}) {
  return (
    <g>
      {labels.map((l) => (
        <text key={l.index} x={at(l.index)} y={height - 12} textAnchor={l.anchor} className="ins-chart__axis">
          {data[l.index].x}
        </text>
      ))}
    </g>
  );
}

export interface InsightsLineProps {
  data: readonly ChartPoint[];
  height?: number;
  color?: string;
  fillColor?: string;
  showDots?: boolean;
  yLabel?: string;
  formatY?: (v: number) => string;
}

export function InsightsLine({
  data,
  height = 180,
  color = "#16a34a",
  fillColor = "rgba(22,163,74,0.10)",
  showDots = true,
  yLabel,
  formatY = wholeNumber,
}: InsightsLineProps) {
  if (data.length === 0) return <NoData />;
  const g = lineGeometry(data, height);
  const name = yLabel ?? "Trend chart";
  return (
    <svg
      className="ins-chart"
      viewBox={`0 0 ${WIDTH} ${height}`}
      preserveAspectRatio="xMidYMid meet"
      role="img"
      aria-label={name}
    >
      <title>{name}</title>
      <Grid grid={g.grid} formatY={formatY} />
      <path d={g.area} fill={fillColor} stroke="none" />
      <path d={g.path} fill="none" stroke={color} strokeWidth={2} strokeLinejoin="round" strokeLinecap="round" />
      {showDots &&
        g.points.map((p, i) => (
          <circle key={i} cx={p.x} cy={p.y} r={3} className="ins-chart__dot" stroke={color} strokeWidth={2}>
            <title>{`${data[i].x}: ${formatY(data[i].y)}`}</title>
          </circle>
        ))}
      <XLabels labels={g.labels} data={data} at={(i) => g.points[i].x} height={height} />
    </svg>
  );
}

export interface InsightsBarProps {
  data: readonly ChartPoint[];
  height?: number;
  color?: string;
  yLabel?: string;
  formatY?: (v: number) => string;
}

export function InsightsBar({
  data,
  height = 180,
  color = "#0284c7",
  yLabel,
  formatY = wholeNumber,
}: InsightsBarProps) {
  if (data.length === 0) return <NoData />;
  const g = barGeometry(data, height);
  const name = yLabel ?? "Bar chart";
  return (
    <svg
      className="ins-chart"
      viewBox={`0 0 ${WIDTH} ${height}`}
      preserveAspectRatio="xMidYMid meet"
      role="img"
      aria-label={name}
    >
      <title>{name}</title>
      <Grid grid={g.grid} formatY={formatY} />
      {g.bars.map((b, i) => (
        <rect key={i} x={b.x} y={b.y} width={b.width} height={b.height} rx={2} ry={2} fill={color}>
          <title>{`${data[i].x}: ${formatY(data[i].y)}`}</title>
        </rect>
      ))}
      <XLabels labels={g.labels} data={data} at={(i) => g.bars[i].centre} height={height} />
    </svg>
  );
}

/** The delta's text: one decimal, "+" above 0, then the suffix; none for a missing or odd number. */
export function deltaText(delta: number | null | undefined, suffix = "%"): string | null {
  if (delta === null || delta === undefined || !Number.isFinite(delta)) return null;
  const text = (Math.round(delta * 10) / 10).toFixed(1);
  return `${delta > 0 ? "+" : ""}${text === "-0.0" ? "0.0" : text}${suffix}`;
}

export function StatCard({
  label,
  value,
  delta,
  deltaSuffix = "%",
}: {
  label: string;
  value: string;
  delta?: number | null;
  deltaSuffix?: string;
}) {
  const text = deltaText(delta, deltaSuffix);
  const tone = delta === null || delta === undefined || delta === 0 ? "flat" : delta > 0 ? "up" : "down";
  return (
    <div className="ins-stat">
      <div className="ins-stat__label">{label}</div>
      <div className="ins-stat__value num">{value}</div>
      {text !== null && <div className={cn("ins-stat__delta num", `ins-stat__delta--${tone}`)}>{text}</div>}
    </div>
  );
}
