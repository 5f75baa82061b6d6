import type { ReactNode } from "react";
import { ArrowDown, ArrowUp } from "lucide-react";
import { cn } from "@/shared/lib/cn";

/**
 * The icon tile's colours. The first five follow the pills; "muted" is the quieter grey of
 * waiting or idle figures, the "-deep" ones the stronger fills of the production tiles.
 */
export type KpiTone =
  "green" | "blue" | "amber" | "red" | "gray" | "muted" | "purple" | "blue-deep" | "amber-deep" | "gray-deep";

export interface KpiCardProps {
  icon: ReactNode;
  tone: KpiTone;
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
  tone,
  label,
  value,
  unit,
  sub,
  trend,
  progress,
  progressLabel,
  className,
}: KpiCardProps) {
  return (
    <div className={cn("ui-kpi", className)}>
      <div className="ui-kpi__top">
        <span className={cn("ui-kpi__icon", `ui-kpi__icon--${tone}`)} aria-hidden="true">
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
        {/* A real blank, so copied text and screen readers get two words. */}
        {unit && <span className="ui-kpi__unit">{` ${unit}`}</span>}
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
