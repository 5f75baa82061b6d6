import { Link } from "@tanstack/react-router";
import { ROUTES } from "@/shared/constants";
import { cn } from "@/shared/lib/cn";
import { Card, CardHeading } from "@/shared/ui/Card";
import { Pill } from "@/shared/ui/Pill";
import type { Mandate } from "./model";

const CIRCUMFERENCE = 213.6;

export interface ComplianceCardProps {
  score: number;
  mandates: Mandate[];
  passingCount: number;
  totalCount: number;
}

export function ComplianceCard({ score, mandates, passingCount, totalCount }: ComplianceCardProps) {
  const ready = score >= 90;
  const arc = (Math.min(100, score) / 100) * CIRCUMFERENCE;
  return (
    <Card className="dash-compliance">
      <CardHeading title="Skor Compliance · Juknis 2026">
        <Pill tone={ready ? "green" : "amber"}>{ready ? "Audit-Ready" : "Perlu Perbaikan"}</Pill>
      </CardHeading>
      <div className="dash-compliance__summary">
        <div className="dash-compliance__ring">
          <svg viewBox="0 0 80 80" width={80} height={80} aria-hidden="true">
            <circle cx={40} cy={40} r={34} fill="none" strokeWidth={6} className="dash-compliance__track" />
            <circle
              cx={40}
              cy={40}
              r={34}
              fill="none"
              strokeWidth={6}
              strokeLinecap="round"
              strokeDasharray={`${arc} ${CIRCUMFERENCE}`}
              transform="rotate(-90 40 40)"
              className={cn("dash-compliance__arc", !ready && "dash-compliance__arc--warn")}
              data-arc={arc.toFixed(1)}
            />
          </svg>
          <span className="dash-compliance__score">
            <strong className="num">{score}</strong>
            <small>SCORE</small>
          </span>
        </div>
        <p className="dash-compliance__text">
          Operasi memenuhi{" "}
          <strong>
            {passingCount} dari {totalCount} mandat Juknis
          </strong>
          .{" "}
          <Link to={ROUTES.reports} className="dash-compliance__link">
            Lihat detail
          </Link>
        </p>
      </div>
      <div className="dash-compliance__tiles">
        {mandates.map((m) => {
          const ok = m.ok !== false;
          return (
            <div
              key={m.label}
              className={cn("dash-compliance__tile", !ok && "dash-compliance__tile--fail")}
              data-ok={ok}
            >
              <span className="dash-compliance__label">{m.label}</span>
              <span className="dash-compliance__value num">{m.value}</span>
              <span className="dash-compliance__sub">{m.sub}</span>
            </div>
          );
        })}
      </div>
    </Card>
  );
}
