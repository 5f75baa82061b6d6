import { useMemo } from "react";
import { Link } from "@tanstack/react-router";
import { CheckCircle2, Info, Loader2, Package } from "lucide-react";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import {
  useReplaceBatchUsages,
  type BatchIngredientUsage,
  type NewBatchIngredientUsage,
  type ProductionBatch,
} from "@/entities/production-batch";
import type { RecipeWithIngredients } from "@/entities/recipe";
import { formatNumber, formatRupiah } from "@/shared/lib/format";
import { roundHalfUp } from "@/shared/lib/round";
import { Button, Card, CardHeading, Pill, toast } from "@/shared/ui";
import { suggestUsage } from "./suggest";
import "./lot-usage.css";

export interface BatchIngredientUsageCardProps {
  batch: ProductionBatch;
  recipe: RecipeWithIngredients;
  recorded: readonly BatchIngredientUsage[];
  lots: readonly StockWithRefs[];
}

/**
 * The lots a batch used: the recorded rows once they exist, otherwise a suggestion of the
 * earliest-expiring usable lot per recipe item that "Konfirmasi Pemakaian" records.
 */
export function BatchIngredientUsageCard({ batch, recipe, recorded, lots }: BatchIngredientUsageCardProps) {
  const replace = useReplaceBatchUsages();
  const items = recipe.items;
  const stocks = useMemo(() => lots.map((l) => l.stock), [lots]);
  // Built once per change of its inputs: the rows confirmed are exactly the rows shown.
  const suggested = useMemo(
    () => suggestUsage(stocks, items, recipe.recipe.baseServingSize, batch, new Date()),
    [stocks, items, recipe.recipe.baseServingSize, batch],
  );

  if (items.length === 0) return null;
  const isRecorded = recorded.length > 0;
  const rows: readonly NewBatchIngredientUsage[] = isRecorded ? recorded : suggested;
  const missing = items.length - suggested.length;
  const lotById = new Map(lots.map((l) => [l.stock.id, l]));
  const itemName = new Map(items.map((i) => [i.ingredientId, i.ingredient?.name]));

  const confirm = () => {
    replace.mutate(
      { batchId: batch.id, rows: suggested },
      {
        onSuccess: () => toast.success(`${suggested.length} bahan terpakai tercatat — traceability ready untuk audit`),
        onError: (err) => toast.error(`Gagal simpan. Coba lagi. (${err.message})`),
      },
    );
  };

  return (
    <Card className="lot-usage" data-state={isRecorded ? "recorded" : "suggested"}>
      <CardHeading
        title={
          <span className="lot-usage__title">
            <Package size={16} aria-hidden="true" /> Bahan Terpakai
          </span>
        }
      >
        {isRecorded ? (
          <Pill tone="green">
            <CheckCircle2 size={11} aria-hidden="true" /> Tercatat · {recorded.length}
          </Pill>
        ) : (
          <>
            <Pill tone="amber">Saran · {suggested.length}</Pill>
            {suggested.length > 0 && (
              <Button
                size="sm"
                variant="primary"
                loading={replace.isPending}
                leftIcon={
                  replace.isPending ? <Loader2 size={13} className="lot-usage__spin" aria-hidden="true" /> : undefined
                }
                onClick={confirm}
              >
                Konfirmasi Pemakaian
              </Button>
            )}
          </>
        )}
      </CardHeading>

      {!isRecorded && missing > 0 && (
        <p className="lot-usage__missing" role="note">
          <strong>⚠ {missing} bahan tanpa stok tersedia.</strong> Tambah Stok Masuk dulu di /inventory supaya
          traceability lengkap.
        </p>
      )}

      <div className="lot-usage__scroll sorvel-scroll">
        <table className="lot-usage__table">
          <thead>
            <tr>
              <th scope="col">Bahan</th>
              <th scope="col">Qty Pakai</th>
              <th scope="col">Lot / Batch</th>
              <th scope="col">Biaya</th>
            </tr>
          </thead>
          <tbody>
            {rows.length === 0 ? (
              <tr>
                <td colSpan={4} className="lot-usage__empty">
                  Tidak ada stok available untuk bahan resep ini. Tambah Stok Masuk di /inventory dulu sebelum
                  konfirmasi pemakaian.
                </td>
              </tr>
            ) : (
              rows.map((row) => {
                const lot = lotById.get(row.stockId);
                const name = lot?.ingredient?.name ?? itemName.get(row.ingredientId) ?? "(unknown)";
                return (
                  <tr key={row.id}>
                    <td>{name}</td>
                    <td className="num">
                      {formatNumber(row.quantityUsed)} {row.unit}
                    </td>
                    <td className="mono">
                      {lot ? (
                        <Link to="/inventory/$id" params={{ id: lot.stock.id }} className="lot-usage__lot">
                          {lot.stock.batchNumber}
                        </Link>
                      ) : (
                        row.stockId
                      )}
                    </td>
                    <td className="num">{formatRupiah(roundHalfUp(row.costAtUsage))}</td>
                  </tr>
                );
              })
            )}
          </tbody>
        </table>
      </div>

      <p className="lot-usage__info">
        <Info size={13} aria-hidden="true" />
        <span>
          Baris ini disimpan di <code>batch_ingredient_usage</code> untuk lookup &lt;60 detik saat investigasi insiden
          (resep → batch → lot → supplier). Saran memakai lot dengan tanggal kedaluwarsa paling awal di antara stok yang
          tersedia.
        </span>
      </p>
    </Card>
  );
}
