import { RefreshCw } from "lucide-react";
import { Button, Card, CardHeading, Pill, cn } from "@/shared/ui";
import { useManualUpdateCheck } from "./useManualUpdateCheck";
import "./update-check.css";

export function UpdateCheckCard() {
  const { check, state } = useManualUpdateCheck();
  const checking = state.status === "checking";
  return (
    <Card className="upd-card">
      <CardHeading title="Update Aplikasi">
        {state.status === "available" && <Pill tone="amber">Update tersedia</Pill>}
        {state.status === "up-to-date" && <Pill tone="green">Versi terbaru</Pill>}
      </CardHeading>
      <p className="upd-card__text">
        App desktop akan auto-cek update tiap 6 jam. Tekan tombol di bawah untuk cek manual. Update di-verify via
        signature publik sebelum install (anti tamper).
      </p>
      <div className="upd-card__row">
        <Button
          variant="primary"
          disabled={checking}
          leftIcon={<RefreshCw size={14} className={cn(checking && "upd-spin")} aria-hidden="true" />}
          onClick={() => void check()}
        >
          {checking ? "Mengecek…" : "Cek Update Sekarang"}
        </Button>
        {state.status === "available" && (
          <span className="upd-card__note upd-card__note--amber">
            v{state.version} tersedia · banner akan muncul di pojok kanan bawah
          </span>
        )}
        {state.status === "up-to-date" && <span className="upd-card__note">App sudah versi terbaru.</span>}
        {state.status === "error" && (
          <span className="upd-card__note upd-card__note--red" role="alert">
            {state.message}
          </span>
        )}
      </div>
    </Card>
  );
}
