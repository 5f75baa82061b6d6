import { Check } from "lucide-react";
import { cn } from "@/shared/lib/cn";
import { Card, CardHeading, DataTable, Pill } from "@/shared/ui";
import { useCcpLive } from "../lib/ccp";

export function CcpTab() {
  const rows = useCcpLive();
  const okCount = rows.filter((r) => r.ok).length;
  const allOk = okCount === rows.length;
  return (
    <Card className="settings-card">
      <CardHeading title="Critical Control Points · HACCP SPPG">
        <Pill tone={allOk ? "green" : "amber"}>{`${okCount}/${rows.length} compliant`}</Pill>
      </CardHeading>
      <p className="settings-muted settings-card__lead">
        6 CCP terdefinisi · pembacaan saat ini dihitung dari data live (batches / distributions / samples / stocks)
      </p>
      <DataTable className="settings-ccp-table">
        <thead>
          <tr>
            <th>CCP</th>
            <th>Tahap</th>
            <th>Batas Kritis</th>
            <th>Pemantauan</th>
            <th>Pembacaan Saat Ini</th>
            <th>Status</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((r) => (
            <tr key={r.code} data-ccp={r.code} data-ok={r.ok}>
              <td>
                <Pill tone={r.ok ? "green" : "amber"}>{r.code}</Pill>
              </td>
              <td>{r.step}</td>
              <td className="mono">{r.limit}</td>
              <td>{r.monitor}</td>
              <td className={cn("mono", r.ok ? "settings-ok" : "settings-warn")}>{r.current}</td>
              <td>
                <Pill tone={r.ok ? "green" : "amber"}>
                  <Check size={11} aria-hidden="true" /> {r.ok ? "Sesuai" : "Cek"}
                </Pill>
              </td>
            </tr>
          ))}
        </tbody>
      </DataTable>
    </Card>
  );
}
