import { useMemo, useState } from "react";
import { useQueries, type UseQueryResult } from "@tanstack/react-query";
import { Link } from "@tanstack/react-router";
import { CalendarPlus, Download, PackageCheck, Star } from "lucide-react";
import { useMenusWithRecipe } from "@/entities/daily-menu";
import { useIngredients } from "@/entities/ingredient";
import { useStocksWithRefs } from "@/entities/ingredient-stock";
import { getRecipeWithIngredients, recipeKeys, type RecipeWithIngredients } from "@/entities/recipe";
import { useSuppliers } from "@/entities/supplier";
import { ROUTES } from "@/shared/constants";
import { buildCsvExport, downloadCsv } from "@/shared/lib/csv";
import { formatRupiah } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";
import { Button, Card, ChipGroup, DataTable, ListCard, Pill, toast } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import {
  CSV_HEADERS,
  PERIOD_LABEL,
  PERIOD_ORDER,
  csvFileName,
  csvRows,
  menusInPeriod,
  periodRange,
  quantityText,
  recipeIdsOf,
  shoppingFigures,
  shoppingLines,
  type Period,
  type ShoppingItem,
} from "./model";
import "./shopping-list.css";

const itemKey = (l: ShoppingItem) => l.ingredientId;

export default function ShoppingListPage() {
  const [period, setPeriod] = useState<Period>("next-week");
  const menusQ = useMenusWithRecipe();
  const stocksQ = useStocksWithRefs();
  const ingredientsQ = useIngredients();
  const suppliersQ = useSuppliers();

  const { start, end } = periodRange(period, new Date());
  const startTime = start.getTime();
  const endTime = end.getTime();
  const menus = useMemo(
    () => menusInPeriod(menusQ.data ?? [], { start: new Date(startTime), end: new Date(endTime) }).map((r) => r.menu),
    [menusQ.data, startTime, endTime],
  );
  const recipeIds = useMemo(() => recipeIdsOf(menus), [menus]);
  const loaded = useQueries({
    queries: recipeIds.map((id) => ({
      queryKey: recipeKeys.withIngredients(id),
      queryFn: () => getRecipeWithIngredients(id),
    })),
    combine: combineRecipeReads,
  });

  const error = menusQ.error ?? loaded.error ?? stocksQ.error ?? ingredientsQ.error ?? suppliersQ.error ?? null;
  const loading =
    menusQ.isPending || loaded.pending || stocksQ.isPending || ingredientsQ.isPending || suppliersQ.isPending;
  const ready = !loading && error === null;

  const recipes = useMemo(() => {
    const map = new Map<string, RecipeWithIngredients | null>();
    recipeIds.forEach((id, i) => map.set(id, loaded.data[i] ?? null));
    return map;
  }, [recipeIds, loaded.data]);

  // Nothing is computed from a partial or failed read.
  const lines = useMemo(
    () =>
      ready
        ? shoppingLines({
            menus,
            recipes,
            lots: (stocksQ.data ?? []).map((s) => s.stock),
            ingredients: ingredientsQ.data ?? [],
            suppliers: suppliersQ.data ?? [],
          })
        : [],
    [ready, menus, recipes, stocksQ.data, ingredientsQ.data, suppliersQ.data],
  );
  const { toBuy, total, umkm } = shoppingFigures(lines);
  const label = PERIOD_LABEL[period];

  const exportCsv = () => {
    if (toBuy.length === 0) {
      toast.info("Tidak ada item to-buy untuk diekspor.");
      return;
    }
    const name = csvFileName(period, new Date());
    downloadCsv(name, buildCsvExport(CSV_HEADERS, csvRows(toBuy)));
    toast.success(`${toBuy.length} item diunduh ke ${name}`);
  };

  return (
    <Screen
      title="Daftar Belanja"
      breadcrumb={["Operasional", "Belanja"]}
      subtitle={
        menusQ.isPending ? "Memuat menu mingguan…" : `${menus.length} menu · ${toBuy.length} bahan perlu dibeli`
      }
      actions={
        <Button
          leftIcon={<Download size={14} />}
          title="Download CSV untuk dibawa belanja"
          disabled={!ready || toBuy.length === 0}
          onClick={exportCsv}
        >
          Ekspor CSV
        </Button>
      }
    >
      <div className="shop-page">
        <Card className="shop-periods">
          <span className="shop-periods__caption">Periode menu:</span>
          <ChipGroup
            label="Periode menu"
            value={period}
            onChange={setPeriod}
            options={PERIOD_ORDER.map((p) => ({ key: p, label: PERIOD_LABEL[p] }))}
          />
          <span className="shop-periods__spacer" />
          <Pill tone="gray" className="num">
            {total === 0 ? "—" : formatRupiah(roundHalfUp(total))} est
          </Pill>
          {umkm > 0 && (
            <Pill tone="green">
              {umkm}/{toBuy.length} UMKM lokal
            </Pill>
          )}
        </Card>
        <ListCard
          title={`Belanja untuk ${label}`}
          tools={<Pill tone="gray">{toBuy.length} item</Pill>}
          frame={{
            loading,
            error,
            errorTitle: "Gagal memuat data belanja",
            total: toBuy.length,
            shown: toBuy.length,
            empty:
              menus.length === 0
                ? {
                    icon: <CalendarPlus size={20} />,
                    title: `Belum ada menu untuk ${label}`,
                    description: "Rencanakan menu dulu di Perencanaan Menu, lalu daftar belanja dihitung otomatis.",
                    action: (
                      <Link to={ROUTES.menuPlanning} className="ui-btn ui-btn--primary ui-btn--sm">
                        Buka Menu Planning
                      </Link>
                    ),
                  }
                : {
                    icon: <PackageCheck size={20} />,
                    title: "Stok cukup untuk semua menu",
                    description: `${lines.length} bahan dipakai di menu ${label}, semua tersedia di stok. Tidak perlu belanja.`,
                  },
          }}
        >
          <DataTable
            estimateRowHeight={41}
            aria-label="Daftar belanja"
            head={
              <tr>
                <th>Bahan</th>
                <th className="num">Butuh</th>
                <th className="num">Sisa Stok</th>
                <th className="num">Beli</th>
                <th className="num">Est. Biaya</th>
                <th>Supplier Saran</th>
              </tr>
            }
            rows={toBuy}
            rowKey={itemKey}
            renderRow={(l) => (
              <tr data-ingredient-id={l.ingredientId}>
                <td className="shop-table__name">{l.ingredientName}</td>
                <td className="num">
                  {quantityText(l.needed)} {l.unit}
                </td>
                <td className="num">
                  {quantityText(l.available)} {l.unit}
                </td>
                <td className="num shop-table__buy">
                  {quantityText(l.gap)} {l.unit}
                </td>
                <td className="num">{l.estCost === 0 ? "—" : formatRupiah(roundHalfUp(l.estCost))}</td>
                <td>
                  {l.suggestedSupplier ? (
                    <span className="shop-supplier">
                      <span>{l.suggestedSupplier.name}</span>
                      {l.suggestedSupplier.isLocalUMKM && <Pill tone="green">UMKM</Pill>}
                      <span className="shop-supplier__rating num">
                        {toFixedHalfUp(l.suggestedSupplier.rating, 1)}
                        <Star size={11} aria-hidden="true" />
                      </span>
                    </span>
                  ) : (
                    <span className="shop-supplier__none">Belum ada supplier history</span>
                  )}
                </td>
              </tr>
            )}
          />
        </ListCard>
      </div>
    </Screen>
  );
}

// Kept outside the screen so the query cache reuses the combined value until a read changes.
function combineRecipeReads(results: UseQueryResult<RecipeWithIngredients | null>[]) {
  return {
    data: results.map((r) => r.data),
    pending: results.some((r) => r.isPending),
    error: results.find((r) => r.isError)?.error ?? null,
  };
}
