import { useMemo, useState } from "react";
import { getRouteApi, Link } from "@tanstack/react-router";
import { ArrowLeft, Camera, ImageOff, ShieldAlert } from "lucide-react";
import { expiryTone, useStocksWithRefs, type StockWithRefs } from "@/entities/ingredient-stock";
import { usePhotosByEntity } from "@/entities/photo";
import { photoSrc } from "@/shared/lib/photo-storage";
import { isCashless } from "@/entities/transaction";
import { PhotoUploadModal } from "@/features/photo-upload";
import { useStockActions } from "@/features/stock-form";
import {
  formatDateLong,
  formatDateShort,
  formatNumber,
  formatRelativeTime,
  formatRupiah,
  formatTime,
} from "@/shared/lib/format";
import {
  Button,
  Card,
  CardHeading,
  ConfirmDialog,
  EmptyState,
  FormField,
  Pill,
  Skeleton,
  Textarea,
  toast,
} from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { canRecall, detailStatus, paymentLabel, showsDisposal, usageShare, usageTone } from "./model";
import "./lot-detail.css";
import { errorMessage } from "@/shared/lib/error-message";

const route = getRouteApi("/inventory/$id");
const MAX_THUMBS = 6;

export default function StockDetailPage() {
  const { id } = route.useParams();
  const { data, isLoading, error } = useStocksWithRefs();
  const row = useMemo(() => data?.find((r) => r.stock.id === id), [data, id]);

  if (isLoading) {
    return (
      <Screen title="Memuat detail stok…" breadcrumb={["Operasional", "Stok", "Loading…"]}>
        <div className="ui-kpi-grid">
          {Array.from({ length: 4 }, (_, i) => (
            <Skeleton key={i} height={96} />
          ))}
        </div>
      </Screen>
    );
  }
  if (!row) {
    return (
      <Screen
        title="Stok tidak ditemukan"
        subtitle="Mungkin sudah dihapus atau ID salah"
        breadcrumb={["Operasional", "Stok", "Tidak Ditemukan"]}
      >
        <Card>
          <EmptyState
            icon={<ShieldAlert size={22} />}
            title="Stok tidak ditemukan"
            description={
              error
                ? `Error memuat data: ${errorMessage(error)}`
                : `Batch stok dengan ID "${id}" tidak ada di database.`
            }
            action={
              <Link to="/inventory" className="ui-btn ui-btn--secondary ui-btn--sm">
                Kembali ke Daftar Stok
              </Link>
            }
          />
        </Card>
      </Screen>
    );
  }
  return <LotDetail row={row} />;
}

function LotDetail({ row }: { row: StockWithRefs }) {
  const { stock, ingredient, supplier } = row;
  const { recall } = useStockActions();
  const photos = usePhotosByEntity("STOCK_IN", stock.id);
  const photoList = photos.data ?? [];
  const [recallOpen, setRecallOpen] = useState(false);
  const [reason, setReason] = useState("");
  const [photoOpen, setPhotoOpen] = useState(false);

  const status = detailStatus(stock.status);
  const share = usageShare(stock);
  const tone = expiryTone(stock.expiryAt);
  const cashless = isCashless(stock.paymentMethod);
  const recallable = canRecall(stock.status);

  const actions = useMemo(
    () => (
      <>
        {recallable && (
          <Button
            variant="danger-ghost"
            leftIcon={<ShieldAlert size={14} aria-hidden="true" />}
            title="Recall semua stock dengan batch number yang sama (insiden contaminated)"
            onClick={() => {
              setReason("");
              setRecallOpen(true);
            }}
          >
            Recall Lot
          </Button>
        )}
        <Link to="/inventory" className="ui-btn ui-btn--secondary ui-btn--sm">
          <ArrowLeft size={14} aria-hidden="true" />
          Kembali
        </Link>
      </>
    ),
    [recallable],
  );

  const confirmRecall = async () => {
    const trimmed = reason.trim();
    if (!trimmed) {
      toast.error("Alasan recall wajib diisi (audit trail Juknis)");
      return;
    }
    try {
      const { recalled } = await recall(stock.batchNumber, trimmed);
      toast.success(`${recalled} stock lot ${stock.batchNumber} di-recall · status RECALLED`);
      setReason("");
    } catch (err) {
      toast.error(`Gagal recall. ${errorMessage(err)}`);
    }
  };

  return (
    <Screen
      title={ingredient?.name ?? "Bahan tidak diketahui"}
      subtitle={`Lot ${stock.batchNumber} · diterima ${formatRelativeTime(stock.receivedAt)}`}
      breadcrumb={["Operasional", "Stok Bahan", stock.batchNumber]}
      actions={actions}
    >
      <div className="lot-page">
        <div className="ui-kpi-grid">
          <Card className="lot-figure" data-testid="lot-status">
            <p className="lot-figure__label">Status</p>
            <div>
              <Pill tone={status.tone}>{status.label}</Pill>
            </div>
            <p className="lot-figure__line">{status.line}</p>
          </Card>
          <Card className="lot-figure">
            <p className="lot-figure__label">Sisa Stok</p>
            <p className="lot-figure__value num">
              {formatNumber(stock.remainingQuantity)}{" "}
              <span className="lot-figure__unit">
                / {formatNumber(stock.initialQuantity)} {stock.unit}
              </span>
            </p>
            <div className="lot-usage" aria-hidden="true">
              <div
                className={`lot-usage__fill lot-usage__fill--${usageTone(share)}`}
                style={{ width: `${Math.max(0, Math.min(100, share))}%` }}
              />
            </div>
            <p className="lot-figure__line" data-testid="lot-usage">
              {share}% sudah dipakai
            </p>
          </Card>
          <Card className="lot-figure">
            <p className="lot-figure__label">Kedaluwarsa</p>
            <div>
              <Pill tone={tone}>{formatDateShort(stock.expiryAt)}</Pill>
            </div>
            <p className="lot-figure__line">{formatRelativeTime(stock.expiryAt)}</p>
          </Card>
          <Card className="lot-figure">
            <p className="lot-figure__label">Total Biaya</p>
            <p className="lot-figure__value num">{formatRupiah(stock.totalCost)}</p>
            <p className="lot-figure__line">
              {formatRupiah(stock.pricePerUnit)} / {stock.unit}
              {cashless ? " · cashless" : ""}
            </p>
          </Card>
        </div>

        <div className="lot-columns">
          <div className="lot-column">
            {ingredient && (
              <Card>
                <CardHeading title="Informasi Bahan" />
                <dl className="lot-facts">
                  <dt>Nama</dt>
                  <dd>{ingredient.name}</dd>
                  <dt>Kategori</dt>
                  <dd>{ingredient.category}</dd>
                  <dt>Penyimpanan</dt>
                  <dd>
                    {ingredient.storageType}
                    {ingredient.storageTemperatureMin !== null && ingredient.storageTemperatureMax !== null
                      ? ` · ${ingredient.storageTemperatureMin}–${ingredient.storageTemperatureMax}°C`
                      : ""}
                  </dd>
                  {ingredient.caloriesPer100g !== null && (
                    <>
                      <dt>Kalori/100g</dt>
                      <dd>
                        {ingredient.caloriesPer100g} kcal
                        {ingredient.proteinPer100g !== null ? ` · ${ingredient.proteinPer100g}g protein` : ""}
                      </dd>
                    </>
                  )}
                </dl>
              </Card>
            )}
            {supplier && (
              <Card>
                <CardHeading title="Supplier" />
                <dl className="lot-facts">
                  <dt>Nama</dt>
                  <dd>
                    {supplier.name}
                    {supplier.isLocalUMKM && <Pill tone="green">UMKM Lokal</Pill>}
                  </dd>
                  <dt>Tipe</dt>
                  <dd>{supplier.type}</dd>
                  <dt>Kontak</dt>
                  <dd>{supplier.contactPhone}</dd>
                  {supplier.address && (
                    <>
                      <dt>Alamat</dt>
                      <dd>{supplier.address}</dd>
                    </>
                  )}
                </dl>
              </Card>
            )}
          </div>

          <div className="lot-column">
            <Card>
              <CardHeading title="Detail Lot" />
              <dl className="lot-facts">
                <dt>Lot ID</dt>
                <dd className="mono">{stock.id}</dd>
                <dt>Batch Number</dt>
                <dd className="mono">{stock.batchNumber}</dd>
                {stock.purchaseOrderId && (
                  <>
                    <dt>No. PO</dt>
                    <dd>{stock.purchaseOrderId}</dd>
                  </>
                )}
                <dt>Diterima</dt>
                <dd>
                  {formatDateLong(stock.receivedAt)} · {formatTime(stock.receivedAt)}
                </dd>
                {stock.receivedBy && (
                  <>
                    <dt>Penerima</dt>
                    <dd>{stock.receivedBy}</dd>
                  </>
                )}
                {stock.storageLocation && (
                  <>
                    <dt>Lokasi simpan</dt>
                    <dd>{stock.storageLocation}</dd>
                  </>
                )}
              </dl>
            </Card>

            <Card>
              <CardHeading title="Quality Check" />
              {stock.qualityCheckPassed ? (
                <div className="lot-qc lot-qc--pass">QC Lulus · siap pakai</div>
              ) : (
                <div className="lot-qc lot-qc--fail">QC Gagal · TIDAK BOLEH masuk produksi</div>
              )}
              {stock.qcNotes && (
                <p className="lot-note">
                  <strong>Catatan QC:</strong> {stock.qcNotes}
                </p>
              )}
            </Card>

            <Card>
              <CardHeading title="Pembayaran" />
              {stock.paymentMethod && (
                <dl className="lot-facts">
                  <dt>Metode</dt>
                  <dd>
                    {paymentLabel(stock.paymentMethod)}
                    {cashless && <Pill tone="green">Cashless</Pill>}
                  </dd>
                  {stock.paymentReference && (
                    <>
                      <dt>Referensi</dt>
                      <dd className="mono">{stock.paymentReference}</dd>
                    </>
                  )}
                </dl>
              )}
              {!stock.paymentMethod && stock.paymentReference && (
                <dl className="lot-facts">
                  <dt>Referensi</dt>
                  <dd className="mono">{stock.paymentReference}</dd>
                </dl>
              )}
              <div className="lot-cashless-note">
                <strong>Catatan cashless</strong>: Transfer/QRIS/E-Wallet masuk hitungan Juknis ≥90% cashless ratio.
              </div>
            </Card>

            <Card data-testid="lot-photos">
              <CardHeading title="Foto Bukti Penerimaan">
                <Pill tone="stone">{photoList.length}</Pill>
                <Button
                  variant="secondary"
                  leftIcon={<Camera size={14} aria-hidden="true" />}
                  onClick={() => setPhotoOpen(true)}
                >
                  Tambah Foto
                </Button>
              </CardHeading>
              {photoList.length === 0 ? (
                <EmptyState
                  variant="compact"
                  icon={<ImageOff size={20} />}
                  title="Belum ada foto bukti"
                  description="Foto bahan saat tiba dari supplier (kondisi, packaging, label) wajib untuk audit Juknis §5.3."
                />
              ) : (
                <div className="lot-photos">
                  {photoList.slice(0, MAX_THUMBS).map((p) => (
                    <Link key={p.id} to="/photos" className="lot-photo" title={p.caption ?? p.filename}>
                      <img src={photoSrc(p.filePath)} alt={p.caption ?? p.filename} loading="lazy" />
                      {p.caption && <span className="lot-photo__caption">{p.caption}</span>}
                    </Link>
                  ))}
                  {photoList.length > MAX_THUMBS && (
                    <Link to="/photos" className="lot-photo lot-photo--more">
                      +{photoList.length - MAX_THUMBS} lagi
                    </Link>
                  )}
                </div>
              )}
            </Card>

            {showsDisposal(stock) && (
              <Card>
                <CardHeading title="Pembuangan" />
                <p className="lot-note">Tanggal: {formatDateLong(stock.disposedAt!)}</p>
                {stock.disposalReason && <p className="lot-note">Alasan: {stock.disposalReason}</p>}
              </Card>
            )}
          </div>
        </div>
      </div>

      <ConfirmDialog
        open={recallOpen}
        onClose={() => setRecallOpen(false)}
        title={`Recall semua stock lot ${stock.batchNumber}?`}
        description={`Semua stock dengan batch number "${stock.batchNumber}" akan di-update ke status RECALLED. Stock tidak bisa lagi dipakai produksi. Aksi tidak bisa di-undo — pastikan investigasi insiden sudah confirm lot ini bermasalah.`}
        confirmLabel="Ya, Recall Lot"
        variant="danger"
        onConfirm={confirmRecall}
      >
        <FormField
          label="Alasan recall"
          required
          hint="Wajib untuk audit trail Juknis. Tersimpan di disposalReason field."
          className="lot-recall-field"
        >
          <Textarea
            rows={3}
            value={reason}
            onChange={(e) => setReason(e.target.value)}
            placeholder="Contoh: Hasil lab positif Salmonella pada sampel lot ini (insiden INC-…)"
          />
        </FormField>
      </ConfirmDialog>
      <PhotoUploadModal
        open={photoOpen}
        onClose={() => setPhotoOpen(false)}
        defaultModule="STOCK_IN"
        defaultEntityId={stock.id}
      />
    </Screen>
  );
}
