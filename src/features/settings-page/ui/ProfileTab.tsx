import { useState } from "react";
import { Pencil, Settings2 } from "lucide-react";
import { useSppgProfile } from "@/entities/sppg";
import { SppgFormModal } from "@/features/sppg-form";
import { formatDateLong, formatNumber, formatRelativeTime } from "@/shared/lib/format";
import { Button, Card, CardHeading, Skeleton } from "@/shared/ui";
import { coordinatesText, locationLine } from "../lib/profile";
import { Avatar, InfoLine } from "./parts";

export function ProfileTab() {
  const { data, isPending } = useSppgProfile();
  // A failed read shows as no profile, so "Setup" stays reachable.
  const profile = data ?? undefined;
  const [formOpen, setFormOpen] = useState(false);

  return (
    <div className="settings-grid">
      <Card className="settings-card">
        <CardHeading title="Identitas SPPG">
          <Button
            variant="secondary"
            leftIcon={profile ? <Pencil size={14} aria-hidden="true" /> : <Settings2 size={14} aria-hidden="true" />}
            onClick={() => setFormOpen(true)}
            disabled={isPending}
          >
            {profile ? "Ubah" : "Setup"}
          </Button>
        </CardHeading>
        {isPending ? (
          <Skeleton height={160} />
        ) : profile ? (
          <dl className="settings-info-list">
            <InfoLine label="Nama SPPG">{profile.name}</InfoLine>
            <InfoLine label="Kode BGN">
              <span className="mono">{profile.code}</span>
            </InfoLine>
            <InfoLine label="Akreditasi">{profile.certificationNumber ?? "—"}</InfoLine>
            <InfoLine label="Alamat">{profile.address}</InfoLine>
            <InfoLine label="Lokasi">{locationLine(profile)}</InfoLine>
            <InfoLine label="Kapasitas Harian">{`${formatNumber(profile.capacity)} porsi`}</InfoLine>
            <InfoLine label="Koordinat">
              <span className="mono">{coordinatesText(profile)}</span>
            </InfoLine>
            <InfoLine label="Diperbarui">
              {`${formatDateLong(profile.updatedAt)} (${formatRelativeTime(profile.updatedAt)})`}
            </InfoLine>
          </dl>
        ) : (
          <div className="settings-empty">
            <strong>Profil SPPG belum di-setup</strong>
            <span>Klik &quot;Setup&quot; untuk isi identitas SPPG</span>
          </div>
        )}
      </Card>

      <div className="settings-stack">
        <Card className="settings-card">
          <CardHeading title="Kepala SPPG" />
          {profile ? (
            <div className="settings-person">
              <Avatar name={profile.kepalaName} size={44} />
              <div className="settings-person__text">
                <strong>{profile.kepalaName}</strong>
                <span>{profile.kepalaPhone ? `Kepala SPPG · ${profile.kepalaPhone}` : "Kepala SPPG"}</span>
                {profile.kepalaEmail && <span className="settings-muted">{profile.kepalaEmail}</span>}
              </div>
            </div>
          ) : (
            <p className="settings-muted">{isPending ? "" : "Setup profil dulu"}</p>
          )}
        </Card>

        <Card className="settings-card">
          <CardHeading title="Jam Operasional" />
          {profile?.operatingHoursStart && profile.operatingHoursEnd ? (
            <dl className="settings-info-list">
              <InfoLine label="Jam Kerja">
                <span className="mono">{`${profile.operatingHoursStart} – ${profile.operatingHoursEnd}`}</span>
              </InfoLine>
              <InfoLine label="Timezone">{profile.timezone}</InfoLine>
            </dl>
          ) : (
            <p className="settings-muted">Belum diatur</p>
          )}
        </Card>

        {profile?.bankName && (
          <Card className="settings-card">
            <CardHeading title="Rekening" />
            <dl className="settings-info-list">
              <InfoLine label="Bank">{profile.bankName}</InfoLine>
              {profile.bankAccountNumber && (
                <InfoLine label="No. Rekening">
                  <span className="mono">{profile.bankAccountNumber}</span>
                </InfoLine>
              )}
              {profile.taxNumber && (
                <InfoLine label="NPWP">
                  <span className="mono">{profile.taxNumber}</span>
                </InfoLine>
              )}
            </dl>
          </Card>
        )}
      </div>

      <SppgFormModal open={formOpen} onClose={() => setFormOpen(false)} initialData={profile} />
    </div>
  );
}
