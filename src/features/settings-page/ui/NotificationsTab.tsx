import { SyncStatusPanel } from "@/features/sync-panel";
import { Card, CardHeading } from "@/shared/ui";
import { sevPill, useNotifRules, type ChannelKey } from "../lib/notif-rules";
import { Note, ToggleButton } from "./parts";

const CHANNELS: readonly { key: ChannelKey; label: string }[] = [
  { key: "email", label: "Email" },
  { key: "push", label: "Push" },
  { key: "sms", label: "SMS" },
];

export function NotificationsTab() {
  const { rules, setChannel } = useNotifRules();
  return (
    <div className="settings-stack">
      <SyncStatusPanel />
      <Card className="settings-card">
        <CardHeading title="Aturan Notifikasi">
          <span className="settings-muted">{`Tersimpan di browser · ${rules.length} aturan`}</span>
        </CardHeading>
        <ul className="settings-rules">
          {rules.map((rule) => (
            <li key={rule.key} className="settings-rule" data-rule={rule.key}>
              <span
                className="settings-sev"
                style={{ background: sevPill[rule.sev]?.bg, color: sevPill[rule.sev]?.fg }}
              >
                {rule.sev}
              </span>
              <span className="settings-rule__name">{rule.name}</span>
              <span className="settings-rule__switches">
                {CHANNELS.map((c) => (
                  <ToggleButton
                    key={c.key}
                    label={c.label}
                    on={rule[c.key] === true}
                    onChange={(on) => setChannel(rule.key, c.key, on)}
                  />
                ))}
              </span>
            </li>
          ))}
        </ul>
        <Note>
          notifikasi push/email/SMS aktual defer ke v0.5 (butuh service worker + email/SMS gateway). Toggle di sini
          menyimpan preferensi di browser localStorage untuk siap-dipakai saat fitur live.
        </Note>
      </Card>
    </div>
  );
}
