import { Printer } from "lucide-react";
import { useSppgProfile } from "@/entities/sppg";
import { openPrintLabel } from "@/features/print-label";
import { formatDateShort } from "@/shared/lib/format";
import { Button, Card, CardHeading, toast } from "@/shared/ui";
import { NO_PROFILE_TITLE, SAMPLE_LOT_ID, buildPrintSettings, sampleLabel } from "../lib/print";
import { InfoLine, Note } from "./parts";

export function PrintTab() {
  const { data: profile } = useSppgProfile();
  const now = new Date();

  // The print window must open within the click itself: anything awaited first gets it refused.
  const printSample = () => {
    if (!openPrintLabel(sampleLabel(profile, new Date()))) {
      toast.error("Browser memblokir pop-up. Izinkan untuk window cetak.");
    }
  };

  return (
    <div className="settings-grid">
      <Card className="settings-card">
        <CardHeading title="Template Label Bahan" />
        <div className="settings-label-preview">
          <div className="settings-label-preview__head">
            <strong>{profile?.name ?? NO_PROFILE_TITLE}</strong>
            <span className="settings-label-preview__code" aria-hidden="true" />
          </div>
          <div className="settings-label-preview__primary">CONTOH BAHAN</div>
          <div className="settings-label-preview__rows mono">
            <span>{`Lot: ${SAMPLE_LOT_ID}`}</span>
            <span>{`Diterima: ${formatDateShort(now)}`}</span>
            <span>Exp: (auto-fill saat scan)</span>
            <span>Supplier: (auto-fill)</span>
            <span>QC: (auto-fill)</span>
          </div>
        </div>
        <Button variant="secondary" leftIcon={<Printer size={14} aria-hidden="true" />} onClick={printSample}>
          Cetak Contoh
        </Button>
      </Card>

      <Card className="settings-card">
        <CardHeading title="Pengaturan Cetak" />
        <dl className="settings-info-list">
          {buildPrintSettings(now).map((s) => (
            <InfoLine key={s.label} label={s.label}>
              {s.value}
            </InfoLine>
          ))}
        </dl>
        <Note>
          tombol Cetak di seluruh app (label bahan, label distribusi) pakai print dialog browser. Pilih thermal printer
          Anda di dialog yang muncul. Driver-specific integration defer ke v0.5.
        </Note>
      </Card>
    </div>
  );
}
