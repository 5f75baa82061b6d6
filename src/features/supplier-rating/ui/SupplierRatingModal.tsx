import { useState } from "react";
import { Info, Minus, Plus, Star } from "lucide-react";
import { useUpsertSupplier, type Supplier } from "@/entities/supplier";
import { Button, Modal, Textarea, humanizeError, toast } from "@/shared/ui";
import { STAR_LEVELS, countChange, isStarLit, oneDecimal, ratedSupplier, ratingWord, starRating } from "../model";
import "./supplier-rating.css";

export interface SupplierRatingModalProps {
  open: boolean;
  onClose: () => void;
  supplier: Supplier;
}

export function SupplierRatingModal({ open, onClose, supplier }: SupplierRatingModalProps) {
  const upsert = useUpsertSupplier();
  // The screen mounts the dialog per chosen supplier, so each opening starts from the stored values.
  const [rating, setRating] = useState(supplier.rating);
  const [count, setCount] = useState(supplier.qcFailCount);
  const [reason, setReason] = useState("");
  const change = countChange(count, supplier.qcFailCount);
  const atZero = count <= 0;

  const save = async () => {
    try {
      await upsert.mutateAsync(ratedSupplier(supplier, rating, count, reason));
    } catch (err) {
      toast.error(humanizeError(err));
      return;
    }
    toast.success(`Rating ${supplier.name} updated ke ${oneDecimal(rating)} ⭐`);
    onClose();
  };

  return (
    <Modal
      open={open}
      onClose={onClose}
      size="md"
      title={`Rating: ${supplier.name}`}
      description={`Update rating + QC fail count. Sebelumnya: ${oneDecimal(supplier.rating)} ⭐ · ${supplier.qcFailCount} kegagalan.`}
      footer={
        <>
          <Button variant="secondary" onClick={onClose} disabled={upsert.isPending}>
            Batal
          </Button>
          <Button onClick={() => void save()} disabled={upsert.isPending}>
            {upsert.isPending ? "Menyimpan…" : "Simpan Rating"}
          </Button>
        </>
      }
    >
      <div className="rating-dialog">
        <section className="rating-dialog__section">
          <h4 className="rating-dialog__heading">Rating</h4>
          <div className="rating-dialog__stars">
            {STAR_LEVELS.map((level) => {
              const lit = isStarLit(level, rating);
              return (
                <button
                  key={level}
                  type="button"
                  className="rating-dialog__star"
                  data-lit={lit}
                  aria-label={`Beri ${level} bintang`}
                  title={`Klik = ${level}, klik kanan = ${level - 0.5}`}
                  onClick={() => setRating(starRating(level, false))}
                  onContextMenu={(e) => {
                    e.preventDefault();
                    setRating(starRating(level, true));
                  }}
                >
                  <Star size={26} aria-hidden="true" fill={lit ? "currentColor" : "none"} />
                </button>
              );
            })}
            <span className="rating-dialog__value" data-testid="rating-value">
              <strong className="num">{oneDecimal(rating)}</strong> <span>{ratingWord(rating)}</span>
            </span>
          </div>
          <p className="rating-dialog__hint">Klik kanan bintang untuk rating .5 (misal 4.5)</p>
        </section>

        <section className="rating-dialog__section">
          <h4 className="rating-dialog__heading">Catatan Kegagalan QC</h4>
          <div className="rating-dialog__counter">
            <Button
              variant="secondary"
              size="icon"
              disabled={atZero}
              aria-label={atZero ? "Tidak bisa kurang lagi (sudah 0)" : "Kurangi 1"}
              title={atZero ? "Sudah di angka 0 — tidak bisa kurang lagi" : "Kurangi counter QC gagal"}
              onClick={() => setCount((c) => Math.max(0, c - 1))}
            >
              <Minus size={14} aria-hidden="true" />
            </Button>
            <span className="rating-dialog__count" data-testid="qc-fail-count">
              <strong className="num">{count}</strong> kali gagal QC
            </span>
            <Button variant="secondary" size="icon" aria-label="Tambah 1" onClick={() => setCount((c) => c + 1)}>
              <Plus size={14} aria-hidden="true" />
            </Button>
            {change && (
              <span className={`rating-dialog__change rating-dialog__change--${change.tone}`} data-testid="qc-change">
                {change.text}
              </span>
            )}
          </div>
          <p className="rating-dialog__hint">
            Increment saat ada kegagalan QC baru, decrement kalau koreksi pencatatan
          </p>
        </section>

        <section className="rating-dialog__section">
          <label className="ui-field">
            <span className="ui-field__label">Alasan (opsional)</span>
            <Textarea
              rows={2}
              value={reason}
              onChange={(e) => setReason(e.target.value)}
              placeholder="Mis. Sayur layu di kirim ke-3 berturut-turut · atau · konsisten kualitas premium"
            />
            <span className="ui-field__hint">Tersimpan di catatan supplier dengan timestamp untuk audit trail</span>
          </label>
        </section>

        <div className="rating-dialog__tip">
          <Info size={14} aria-hidden="true" />
          <p>
            <strong>Tip:</strong> rating supplier feeds ke decision sourcing mingguan + compliance UMKM ratio (Juknis
            ≥75%). Rate setiap delivery untuk dataset akurat — jangan tunggu akhir bulan.
          </p>
        </div>
      </div>
    </Modal>
  );
}
