import { useEffect, useMemo, useState } from "react";
import { Link, type LinkProps } from "@tanstack/react-router";
import {
  Apple,
  Bell,
  CalendarClock,
  CheckCheck,
  CheckCircle2,
  FlaskConical,
  Info,
  Package,
  Settings,
  ShieldAlert,
  Thermometer,
  Timer,
  Truck,
  type LucideIcon,
} from "lucide-react";
import { useMenusWithRecipe } from "@/entities/daily-menu";
import { useDistributions } from "@/entities/distribution";
import { useIncidents } from "@/entities/incident";
import { useStocksWithRefs } from "@/entities/ingredient-stock";
import { useBatches } from "@/entities/production-batch";
import { useSamples } from "@/entities/sample-bank";
import { useStaffName } from "@/entities/staff";
import { ROUTES, STORAGE_KEYS } from "@/shared/constants";
import { formatRelativeTime, formatTime } from "@/shared/lib/format";
import { Button, Card, CardHeading, ChipGroup, cn, ListFrame, ListSkeleton, Pill } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import {
  CHANNELS,
  centreNotifs,
  channelSummary,
  filterNotifs,
  markRead,
  parseReadSet,
  readStoredRules,
  subtitleOf,
  summarize,
  type Notif,
  type NotifFilter,
  type NotifIcon,
  type Sev,
} from "./model";
import "./notifications.css";

const ICONS: Record<NotifIcon, LucideIcon> = {
  thermometer: Thermometer,
  timer: Timer,
  alert: ShieldAlert,
  package: Package,
  calendar: CalendarClock,
  flask: FlaskConical,
  apple: Apple,
  truck: Truck,
};

const SEV_LABEL: Record<Sev, string> = { kritis: "KRITIS", tinggi: "TINGGI", sedang: "SEDANG", info: "INFO" };
const SEV_NAME: Record<Sev, string> = { kritis: "Kritis", tinggi: "Tinggi", sedang: "Sedang", info: "Info" };
const CHANNEL_LABEL = { email: "Email", push: "Push", sms: "SMS" } as const;
const SOURCES = [
  "Holding deadline batch",
  "Suhu hot box distribusi",
  "Insiden HIGH/CRITICAL",
  "Stok rendah · FEFO",
  "Bank sampel retention",
  "AKG menu di bawah target",
  "Distribusi unconfirmed",
  "Compliance Juknis 2026",
];
const EMPTY: never[] = [];

function readStorage(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

function writeReadSet(read: ReadonlySet<string>) {
  try {
    localStorage.setItem(STORAGE_KEYS.notificationsRead, JSON.stringify([...read]));
  } catch {
    // The marks only live in this window then.
  }
}

export default function NotificationsPage() {
  // Every rule is judged against the moment the screen opened.
  const [now] = useState(() => new Date());
  const batches = useBatches();
  const distributions = useDistributions();
  const incidents = useIncidents();
  const stocks = useStocksWithRefs();
  const samples = useSamples();
  const menus = useMenusWithRecipe();
  const staffName = useStaffName();
  const queries = [batches, distributions, incidents, stocks, samples, menus];
  const loading = queries.some((q) => q.isPending);
  const failed = queries.find((q) => q.error)?.error ?? null;

  const [read, setRead] = useState(() => parseReadSet(readStorage(STORAGE_KEYS.notificationsRead)));
  const [channels] = useState(() => channelSummary(readStoredRules(readStorage(STORAGE_KEYS.notificationSettings))));
  const [filter, setFilter] = useState<NotifFilter>("all");

  useEffect(() => {
    writeReadSet(read);
  }, [read]);

  const bData = batches.data ?? EMPTY;
  const dData = distributions.data ?? EMPTY;
  const iData = incidents.data ?? EMPTY;
  const sData = stocks.data ?? EMPTY;
  const smData = samples.data ?? EMPTY;
  const mData = menus.data ?? EMPTY;
  const notifs = useMemo(
    () =>
      centreNotifs(
        { batches: bData, distributions: dData, incidents: iData, stocks: sData, samples: smData, menus: mData },
        now,
        staffName,
        // Read on every computation, so a rule switched in another window applies here too.
        readStoredRules(readStorage(STORAGE_KEYS.notificationSettings)),
      ),
    [bData, dData, iData, sData, smData, mData, now, staffName],
  );
  const summary = summarize(notifs, read);
  const shown = filterNotifs(notifs, filter, read);

  const markOne = (id: string) => setRead((r) => (r.has(id) ? r : markRead(r, [id])));
  const markAll = () =>
    setRead((r) =>
      markRead(
        r,
        notifs.map((n) => n.id),
      ),
    );

  const actions = (
    <div className="notif-actions">
      <Link
        to={ROUTES.settings as LinkProps["to"]}
        className="ui-btn ui-btn--ghost ui-btn--sm notif-actions__rules"
        title="Atur Aturan Notifikasi"
        aria-label="Atur Aturan Notifikasi"
      >
        <Settings size={14} aria-hidden="true" />
        <span className="notif-wide">Atur Aturan</span>
      </Link>
      <Button
        variant="secondary"
        leftIcon={<CheckCheck size={14} aria-hidden="true" />}
        disabled={summary.unread === 0}
        onClick={markAll}
        title="Tandai semua dibaca"
        aria-label="Tandai semua dibaca"
      >
        <span className="notif-wide">Tandai semua dibaca</span>
      </Button>
    </div>
  );

  return (
    <Screen
      title="Pusat Notifikasi"
      breadcrumb={["Notifikasi"]}
      subtitle={loading ? undefined : subtitleOf(summary)}
      actions={actions}
    >
      <div className="notif-layout">
        <section className="notif-main" aria-label="Daftar notifikasi">
          <ChipGroup
            label="Filter notifikasi"
            value={filter}
            onChange={setFilter}
            options={[
              { key: "all", label: `Semua · ${summary.total}` },
              { key: "unread", label: `Belum dibaca · ${summary.unread}` },
              { key: "kritis", label: `Kritis · ${summary.bySev.kritis}` },
              { key: "tinggi", label: `Tinggi · ${summary.bySev.tinggi}` },
              { key: "action", label: `Aksi · ${summary.actionable}` },
            ]}
          />
          <ListFrame
            loading={loading}
            error={failed}
            errorTitle="Gagal memuat notifikasi"
            total={notifs.length}
            shown={shown.length}
            skeleton={<ListSkeleton rows={3} height={96} />}
            frame="card"
            empty={{
              icon: <CheckCircle2 size={22} />,
              title: "Tidak ada notifikasi aktif",
              description: "Semua mandat compliance dalam batas",
            }}
            noMatch={{
              icon: <CheckCircle2 size={22} />,
              title: "Tidak ada notifikasi cocok dengan filter",
              description: "Coba ganti filter di atas",
            }}
          >
            <ul className="notif-list">
              {shown.map((n) => (
                <NotifCard key={n.id} notif={n} unread={!read.has(n.id)} onRead={() => markOne(n.id)} />
              ))}
            </ul>
          </ListFrame>
        </section>

        <aside className="notif-side">
          <Card>
            <CardHeading title="Ringkasan Tingkat" />
            <ul className="notif-levels">
              {(["kritis", "tinggi", "sedang", "info"] as const).map((s) => (
                <li key={s} className={cn("notif-level", `notif-level--${s}`)}>
                  <span className="notif-level__dot" aria-hidden="true" />
                  <span>{SEV_NAME[s]}</span>
                  <strong className="num" data-testid={`level-${s}`}>
                    {summary.bySev[s]}
                  </strong>
                </li>
              ))}
            </ul>
          </Card>
          <Card>
            <CardHeading title="Saluran Pengiriman" />
            <ul className="notif-channels">
              {CHANNELS.map((c) => (
                <li key={c} data-channel={c}>
                  <span>{CHANNEL_LABEL[c]}</span>
                  <span className={cn("num notif-channel", channels[c].on > 0 && "is-on")}>
                    {channels[c].on}/{channels[c].total} aturan
                  </span>
                </li>
              ))}
              <li>
                <span>Portal BGN</span>
                <Pill tone="gray">v0.5</Pill>
              </li>
            </ul>
            <Link to={ROUTES.settings as LinkProps["to"]} className="notif-side__link">
              Atur di Pengaturan
            </Link>
          </Card>
          <div className="notif-note">
            <Info size={14} aria-hidden="true" />
            <p>
              Notifikasi dihitung langsung dari data saat ini. Tanda dibaca tersimpan di komputer ini saja. Pengiriman
              email, push dan SMS sungguhan belum termasuk di versi ini.
            </p>
          </div>
          <Card>
            <CardHeading title="Sumber Notifikasi" />
            <ul className="notif-sources">
              {SOURCES.map((s) => (
                <li key={s}>
                  <Bell size={12} aria-hidden="true" />
                  {s}
                </li>
              ))}
            </ul>
          </Card>
        </aside>
      </div>
    </Screen>
  );
}

function NotifCard({ notif, unread, onRead }: { notif: Notif; unread: boolean; onRead: () => void }) {
  const Icon = ICONS[notif.icon];
  const cta = notif.ctas[0];
  return (
    <li className={cn("notif-card", `notif-card--${notif.sev}`, unread && "is-unread")} data-notif-id={notif.id}>
      {unread && <span className="notif-card__dot" aria-label="Belum dibaca" />}
      <div className="notif-card__icon" aria-hidden="true">
        <Icon size={16} />
      </div>
      <div className="notif-card__body">
        <span className="notif-card__chip">{SEV_LABEL[notif.sev]}</span>
        <p className="notif-card__title">{notif.title}</p>
        <p className="notif-card__desc">{notif.desc}</p>
        <p className="notif-card__meta">
          <span className="num">
            {formatTime(notif.at)} · {formatRelativeTime(notif.at)}
          </span>
          <span>{notif.actor}</span>
        </p>
      </div>
      <div className="notif-card__actions">
        {unread && (
          <Button variant="ghost" onClick={onRead}>
            Tandai dibaca
          </Button>
        )}
        {cta && (
          <Link to={cta.to as LinkProps["to"]} className="ui-btn ui-btn--secondary ui-btn--sm" onClick={onRead}>
            {cta.label}
          </Link>
        )}
      </div>
    </li>
  );
}
