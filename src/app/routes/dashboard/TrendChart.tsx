import { ArrowDown, ArrowUp, Minus } from "lucide-react";
import { formatNumber } from "@/shared/lib/format";
import { cn } from "@/shared/lib/cn";
import { Card, CardHeading } from "@/shared/ui/Card";
import { Pill } from "@/shared/ui/Pill";
import { trendChange, trendGeometry } from "./model";

export interface TrendChartProps {
  /** Seven values, oldest first. */
  data: number[];
  labels: string[];
  total: number;
  previousTotal: number;
  subtitle?: string;
}

const PILL = {
  up: { tone: "green", Icon: ArrowUp },
  down: { tone: "amber", Icon: ArrowDown },
  flat: { tone: "gray", Icon: Minus },
} as const;

export function TrendChart({
  data,
  labels,
  total,
  previousTotal,
  subtitle = "Total porsi diproduksi",
}: TrendChartProps) {
  const change = trendChange(total, previousTotal);
  const g = trendGeometry(data);
  const { tone, Icon } = PILL[change.dir];
  const line = g.points.map((p) => `${p.x},${p.y}`).join(" ");
  const area = `0,60 ${line} 100,60`;
  return (
    <Card className="dash-trend">
      <CardHeading
        title={
          <span className="dash-trend__title">
            Tren 7 Hari <span className="dash-trend__subtitle">{subtitle}</span>
          </span>
        }
      >
        <Pill tone={tone} className="dash-trend__change">
          <Icon size={12} aria-hidden="true" />
          <span data-trend={change.dir}>{change.text}</span>
        </Pill>
      </CardHeading>
      <p className="dash-trend__total display num">{formatNumber(total)}</p>
      <p className="dash-trend__prev">vs {formatNumber(previousTotal)} minggu lalu</p>
      {g.hasData ? (
        <svg
          className="dash-trend__chart"
          viewBox="0 0 100 72"
          preserveAspectRatio="none"
          role="img"
          aria-label="Tren porsi 7 hari"
        >
          <polygon points={area} className="dash-trend__area" />
          <polyline
            points={line}
            className="dash-trend__line"
            fill="none"
            strokeWidth={1.5}
            vectorEffect="non-scaling-stroke"
          />
          {/* A zero-length round-capped stroke stays a round dot while the box stretches to the card. */}
          {g.points.map((p, i) => (
            <line
              key={i}
              x1={p.x}
              y1={p.y}
              x2={p.x}
              y2={p.y}
              className="dash-trend__dot"
              strokeWidth={4}
              strokeLinecap="round"
              vectorEffect="non-scaling-stroke"
            >
              <title>{`${labels[i]}: ${formatNumber(data[i])} porsi`}</title>
            </line>
          ))}
        </svg>
      ) : (
        <div className="dash-trend__chart dash-trend__chart--empty">
          <span className="dash-trend__empty">Belum ada data</span>
        </div>
      )}
      <div className="dash-trend__labels">
        {labels.map((l, i) => (
          <span key={i} className={cn(i === labels.length - 1 && "dash-trend__today")}>
            {l}
          </span>
        ))}
      </div>
    </Card>
  );
}
