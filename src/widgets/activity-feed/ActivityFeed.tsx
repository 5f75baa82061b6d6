import { useMemo } from "react";
import { Link, type LinkProps } from "@tanstack/react-router";
import { ChefHat, ClipboardCheck, FlaskConical, Package, ShieldAlert, Truck, type LucideIcon } from "lucide-react";
import { useDistributions } from "@/entities/distribution";
import { useIncidents } from "@/entities/incident";
import { useStocksWithRefs } from "@/entities/ingredient-stock";
import { useBatches } from "@/entities/production-batch";
import { useQcLogs } from "@/entities/qc-log";
import { useSamples } from "@/entities/sample-bank";
import { ROUTES } from "@/shared/constants";
import { formatRelativeTime } from "@/shared/lib/format";
import { cn } from "@/shared/lib/cn";
import { Card, CardHeading } from "@/shared/ui/Card";
import { Skeleton } from "@/shared/ui/Skeleton";
import { latestEvents, type FeedIcon } from "./model";
import "./activity-feed.css";

const ICONS: Record<FeedIcon, LucideIcon> = {
  truck: Truck,
  package: Package,
  clipboard: ClipboardCheck,
  flask: FlaskConical,
  chef: ChefHat,
  alert: ShieldAlert,
};
const EMPTY: never[] = [];

/** The six most recent events across the kitchen's records. */
export function ActivityFeed() {
  const distributions = useDistributions();
  const stocks = useStocksWithRefs();
  const qcLogs = useQcLogs();
  const samples = useSamples();
  const batches = useBatches();
  const incidents = useIncidents();
  const loading = [distributions, stocks, qcLogs, samples, batches, incidents].some((q) => q.isPending);
  const d = distributions.data ?? EMPTY;
  const s = stocks.data ?? EMPTY;
  const q = qcLogs.data ?? EMPTY;
  const sm = samples.data ?? EMPTY;
  const b = batches.data ?? EMPTY;
  const i = incidents.data ?? EMPTY;
  const events = useMemo(
    () => latestEvents({ distributions: d, stocks: s, qcLogs: q, samples: sm, batches: b, incidents: i }),
    [d, s, q, sm, b, i],
  );

  return (
    <Card className="feed">
      <CardHeading title="Aktivitas Terbaru">
        <Link to={ROUTES.notifications as LinkProps["to"]} className="feed__more">
          Riwayat
        </Link>
      </CardHeading>
      {loading ? (
        <div className="feed__skeletons">
          {[0, 1, 2].map((k) => (
            <Skeleton key={k} className="feed__skeleton" />
          ))}
        </div>
      ) : events.length === 0 ? (
        <p className="feed__empty">Belum ada aktivitas tercatat</p>
      ) : (
        <ol className="feed__list">
          {events.map((e, idx) => {
            const Icon = ICONS[e.icon];
            return (
              <li key={e.key} className="feed__item">
                <Link to={e.to as LinkProps["to"]} className="feed__row">
                  <span className="feed__rail" aria-hidden="true">
                    <span className={cn("feed__icon", `feed__icon--${e.tone}`)}>
                      <Icon size={14} />
                    </span>
                    {idx < events.length - 1 && <span className="feed__line" />}
                  </span>
                  <span className="feed__text">
                    <span className="feed__lead">
                      {e.lead} <strong>{e.bold}</strong>
                    </span>
                    <span className="feed__detail">{e.detail}</span>
                  </span>
                  <span className="feed__time">{formatRelativeTime(e.at)}</span>
                </Link>
              </li>
            );
          })}
        </ol>
      )}
    </Card>
  );
}
