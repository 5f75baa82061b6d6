import type { CSSProperties, ReactNode } from "react";
import { ArrowDown, ArrowUp } from "lucide-react";
import { cn } from "@/shared/lib/cn";

export interface KpiCardProps {
  icon: ReactNode;
  /** Each a palette class (`bg-sorvel-50`, `text-sorvel-700`) or a colour "#rrggbb". */
  color: { bg: string; fg: string };
  label: string;
  value: string;
  unit?: string;
  sub?: ReactNode;
  trend?: { dir: "up" | "down"; value: string };
  progress?: number;
  progressLabel?: ReactNode;
  className?: string;
}

export function clampPercent(value: number): number {
  if (!Number.isFinite(value)) return 0;
  return Math.min(100, Math.max(0, value));
}

export function KpiCard({
  icon,
  color,
  label,
  value,
  unit,
  sub,
  trend,
  progress,
  progressLabel,
  className,
}: KpiCardProps) {
  const bgHex = color.bg.startsWith("#");
  const fgHex = color.fg.startsWith("#");
  const tileStyle: CSSProperties = {
    ...(bgHex ? { backgroundColor: color.bg } : {}),
    ...(fgHex ? { color: color.fg } : {}),
  };
  return (
    <div className={cn("ui-kpi", className)}>
      <div className="ui-kpi__top">
        <span
          className={cn("ui-kpi__icon", !bgHex && color.bg, !fgHex && color.fg)}
          style={tileStyle}
          aria-hidden="true"
        >
          {icon}
        </span>
        {trend && (
          <span className={cn("ui-kpi__trend", `ui-kpi__trend--${trend.dir}`)}>
            {trend.dir === "up" ? <ArrowUp size={12} /> : <ArrowDown size={12} />}
            {trend.value}
          </span>
        )}
      </div>
      <p className="ui-kpi__label">{label}</p>
      <p className="ui-kpi__value display num">
        {value}
        {unit && <span className="ui-kpi__unit">{unit}</span>}
      </p>
      {sub && <p className="ui-kpi__sub">{sub}</p>}
      {progress !== undefined && (
        <div className="ui-kpi__progress">
          <div className="ui-kpi__track">
            <div className="ui-kpi__fill" style={{ width: `${clampPercent(progress)}%` }} />
          </div>
          {progressLabel && <p className="ui-kpi__plabel">{progressLabel}</p>}
        </div>
      )}
    </div>
  );
}
