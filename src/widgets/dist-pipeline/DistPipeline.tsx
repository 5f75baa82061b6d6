import { useMemo, useState } from "react";
import { Link } from "@tanstack/react-router";
import { Truck } from "lucide-react";
import { useDistributionsWithSchool, type DistributionWithSchool } from "@/entities/distribution";
import { useStaffName } from "@/entities/staff";
import { ROUTES } from "@/shared/constants";
import { formatTime } from "@/shared/lib/format";
import { Card } from "@/shared/ui/Card";
import { DAY_NAMES, arrivingOn, pipelineColumns } from "./model";
import "./dist-pipeline.css";

/** Today's deliveries by status in four columns; today is fixed when the widget is first drawn. */
export function DistPipeline() {
  const [today] = useState(() => new Date());
  const query = useDistributionsWithSchool();
  const staffName = useStaffName();
  const todays = useMemo(() => arrivingOn(query.data ?? [], today), [query.data, today]);
  const columns = useMemo(() => pipelineColumns(todays), [todays]);

  return (
    <Card className="dist-pipeline">
      <div className="dist-pipeline__head">
        <h3 className="dist-pipeline__title">Pipeline Distribusi · {DAY_NAMES[today.getDay()]}</h3>
        <Link to={ROUTES.distribution} className="dist-pipeline__all">
          Lihat semua
        </Link>
      </div>
      {query.isPending ? (
        <p className="dist-pipeline__note">Memuat distribusi…</p>
      ) : todays.length === 0 ? (
        <p className="dist-pipeline__note">Belum ada distribusi terjadwal hari ini</p>
      ) : (
        <div className="dist-pipeline__columns">
          {columns.map(({ def, items }) => (
            <section key={def.key} className="dist-pipeline__column" data-column={def.key} aria-label={def.label}>
              <header className="dist-pipeline__colhead">
                <span className={`dist-pipeline__dot dist-pipeline__dot--${def.dot}`} aria-hidden="true" />
                <span className="dist-pipeline__label">{def.label}</span>
                <span className="dist-pipeline__count">{items.length}</span>
              </header>
              {items.length === 0 ? (
                <p className="dist-pipeline__empty">—</p>
              ) : (
                items.map((row) => (
                  <PipelineCard key={row.distribution.id} row={row} driver={staffName(row.distribution.driverId)} />
                ))
              )}
            </section>
          ))}
        </div>
      )}
    </Card>
  );
}

function PipelineCard({ row, driver }: { row: DistributionWithSchool; driver: string | null }) {
  const { distribution: d, school } = row;
  return (
    <Link to={ROUTES.distribution} className="dist-pipeline__card" data-distribution-id={d.id}>
      <span className="dist-pipeline__school">{school?.name ?? d.distributionNumber}</span>
      <span className="dist-pipeline__meta">
        <span>{d.portionsSent} porsi</span>
        <span className="num">{formatTime(d.actualArrival ?? d.scheduledArrival)}</span>
      </span>
      {driver && (
        <span className="dist-pipeline__driver">
          <Truck size={12} aria-hidden="true" />
          {driver}
        </span>
      )}
    </Link>
  );
}
