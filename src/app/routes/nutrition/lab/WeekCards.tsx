import { AKG_COMPLIANCE_THRESHOLD } from "@/shared/constants/akg";
import { Card, CardHeading, Pill } from "@/shared/ui";
import { barHeight, VARIETY_WARN_BELOW, type VarietyRow, type WeekSummary } from "./model";

const DAY_NAMES = ["Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"];

export function TrendCard({
  loading,
  days,
  summary,
}: {
  loading: boolean;
  days: readonly (number | null)[];
  summary: WeekSummary;
}) {
  return (
    <Card className="lab-card" data-testid="lab-trend">
      <CardHeading title="Tren AKG Minggu Ini">
        <span className="lab-muted-inline">target ≥{AKG_COMPLIANCE_THRESHOLD}%</span>
      </CardHeading>
      {loading ? (
        <p className="lab-muted">Memuat menu…</p>
      ) : summary.scored === 0 ? (
        <p className="lab-muted">Belum ada menu minggu ini</p>
      ) : (
        <>
          <div className="lab-bars">
            {days.map((score, i) => (
              <div key={DAY_NAMES[i]} className="lab-bars__col" data-day-index={i}>
                <div className="lab-bars__plot">
                  {score !== null && <span className="lab-bars__score num">{score}%</span>}
                  <div
                    className={
                      score === null
                        ? "lab-bars__bar lab-bars__bar--none"
                        : score >= AKG_COMPLIANCE_THRESHOLD
                          ? "lab-bars__bar lab-bars__bar--good"
                          : "lab-bars__bar lab-bars__bar--warn"
                    }
                    style={{ height: `${barHeight(score)}%` }}
                    title={score === null ? "Belum ada menu" : undefined}
                  />
                </div>
                <span className="lab-bars__day">{DAY_NAMES[i]}</span>
              </div>
            ))}
          </div>
          <p className="lab-bars__foot">
            {summary.passing} hari memenuhi · {summary.scored - summary.passing} perlu perbaikan
          </p>
        </>
      )}
    </Card>
  );
}

export function VarietyCard({ rows, kinds }: { rows: readonly VarietyRow[]; kinds: number }) {
  const top = Math.max(1, ...rows.map((r) => r.count));
  return (
    <Card className="lab-card" data-testid="lab-variety">
      <CardHeading title="Variasi Protein 14 Hari">
        <Pill tone="gray">{kinds} jenis</Pill>
      </CardHeading>
      {kinds === 0 ? (
        <p className="lab-muted">Belum ada menu di 14 hari terakhir</p>
      ) : (
        <>
          <ul className="lab-variety">
            {rows.map((r) => (
              <li key={r.family} className="lab-variety__row" data-family={r.family}>
                <span className="lab-variety__name">{r.family}</span>
                <div className="lab-bar">
                  <div className="lab-bar__fill" style={{ width: `${(r.count / top) * 100}%`, background: r.color }} />
                </div>
                <span className="lab-variety__count num">{r.count}×</span>
              </li>
            ))}
          </ul>
          {kinds < VARIETY_WARN_BELOW && (
            <p className="lab-warn" role="note">
              Variasi rendah — target ≥4 jenis protein/2 minggu untuk pencegahan stunting.
            </p>
          )}
        </>
      )}
    </Card>
  );
}
