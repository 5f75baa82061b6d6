import { useMemo, useState } from "react";
import { Pencil, Plus, Trash2, Upload, Wheat } from "lucide-react";
import {
  CATEGORY_LABEL as INGREDIENT_CATEGORY_LABEL,
  STORAGE_LABEL,
  useDeleteIngredient,
  useIngredients,
  type Ingredient,
} from "@/entities/ingredient";
import { BulkImportModal, INGREDIENT_IMPORT_CONFIG } from "@/features/bulk-import";
import { IngredientFormModal } from "@/features/ingredient-form";
import { errorMessage } from "@/shared/lib/error-message";
import {
  Button,
  ChipGroup,
  DataTable,
  ListCard,
  ListSkeleton,
  RowAction,
  RowActions,
  RowActionsHead,
  SearchInput,
  useConfirmDelete,
} from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import {
  CATALOGUE_CHIPS,
  chipCounts,
  catalogueSearchTexts,
  filterCatalogue,
  kcalCell,
  priceCell,
  proteinCell,
  type CatalogueChip,
} from "./model";
import "../recipe-lists.css";

function aliasesOf(json: string | null): string {
  if (!json) return "";
  try {
    const list: unknown = JSON.parse(json);
    return Array.isArray(list) ? list.map(String).join(", ") : "";
  } catch {
    return "";
  }
}

type FormState = { open: false } | { open: true; ingredient?: Ingredient };

const ingredientKey = (ing: Ingredient) => ing.id;

export default function IngredientsPage() {
  const query = useIngredients();
  const del = useDeleteIngredient();
  const [chip, setChip] = useState<CatalogueChip>("ALL");
  const [search, setSearch] = useState("");
  const [form, setForm] = useState<FormState>({ open: false });
  const [importOpen, setImportOpen] = useState(false);
  const removal = useConfirmDelete<Ingredient>({
    remove: (ing) => del.mutateAsync(ing.id),
    title: "Hapus bahan ini?",
    description: (ing) =>
      `Bahan "${ing.name}" akan dihapus permanen. Kalau bahan ini sudah dipakai di resep aktif, hapus bisa gagal — sembunyikan saja via toggle aktif sebagai gantinya.`,
    confirmLabel: "Hapus",
    deleted: (ing) => `Bahan "${ing.name}" dihapus`,
    failed: (err) => `Gagal hapus. Mungkin bahan dipakai di resep aktif. (${errorMessage(err)})`,
  });

  const list = useMemo(() => query.data ?? [], [query.data]);
  const counts = chipCounts(list);
  const texts = useMemo(() => catalogueSearchTexts(list), [list]);
  const rows = useMemo(() => filterCatalogue(list, chip, search, texts), [list, chip, search, texts]);

  const openNew = () => setForm({ open: true });
  const resetFilter = () => {
    setSearch("");
    setChip("ALL");
  };

  return (
    <Screen
      title="Katalog Bahan"
      breadcrumb={["Operasional", "Katalog Bahan"]}
      subtitle={
        query.isLoading ? "Memuat katalog…" : `${list.length} bahan aktif · master data — pakai di resep & track stok`
      }
      actions={
        <>
          <Button variant="secondary" leftIcon={<Upload size={14} />} onClick={() => setImportOpen(true)}>
            Impor CSV
          </Button>
          <Button leftIcon={<Plus size={14} />} onClick={openNew}>
            Tambah Bahan
          </Button>
        </>
      }
    >
      <div className="list-screen">
        <ListCard
          tools={
            <>
              <SearchInput
                value={search}
                onChange={setSearch}
                placeholder="Cari nama atau alias…"
                className="list-screen__search"
              />
              <ChipGroup
                label="Kategori"
                value={chip}
                onChange={setChip}
                options={CATALOGUE_CHIPS.map((c) => ({
                  key: c,
                  label: `${c === "ALL" ? "Semua" : INGREDIENT_CATEGORY_LABEL[c]} · ${counts[c]}`,
                }))}
              />
            </>
          }
          frame={{
            loading: query.isLoading,
            error: query.error,
            errorTitle: "Gagal memuat data bahan",
            total: list.length,
            shown: rows.length,
            skeleton: <ListSkeleton height={36} />,
            empty: {
              icon: <Wheat size={22} />,
              title: "Belum ada bahan TKPI",
              description: "Tambah bahan satu per satu atau impor banyak sekaligus via CSV.",
              action: (
                <Button leftIcon={<Plus size={14} />} onClick={openNew}>
                  Tambah Bahan Pertama
                </Button>
              ),
            },
            noMatch: {
              title: "Tidak ada hasil",
              description: "Tidak ada bahan cocok dengan filter/pencarian. Coba ubah filter.",
              action: (
                <Button variant="secondary" onClick={resetFilter}>
                  Reset filter
                </Button>
              ),
            },
          }}
        >
          <DataTable
            aria-label="Katalog bahan"
            estimateRowHeight={57}
            head={
              <tr>
                <th>ID</th>
                <th>Nama Bahan</th>
                <th>Kategori</th>
                <th>Unit</th>
                <th>Penyimpanan</th>
                <th className="num">Harga/unit</th>
                <th className="num">Kalori/100g</th>
                <th className="num">Protein</th>
                <RowActionsHead />
              </tr>
            }
            rows={rows}
            rowKey={ingredientKey}
            renderRow={(ing) => {
              const aliases = aliasesOf(ing.alternativeNames);
              return (
                <tr data-id={ing.id}>
                  <td className="mono">{ing.id}</td>
                  <td className="list-screen__namecell">
                    <div className="list-screen__name">{ing.name}</div>
                    {aliases && <div className="list-screen__sub">{aliases}</div>}
                  </td>
                  <td>{INGREDIENT_CATEGORY_LABEL[ing.category]}</td>
                  <td className="mono">{ing.unit}</td>
                  <td>{STORAGE_LABEL[ing.storageType]}</td>
                  <td className="num">{priceCell(ing.averagePricePerUnit)}</td>
                  <td className="num">{kcalCell(ing.caloriesPer100g)}</td>
                  <td className="num">{proteinCell(ing.proteinPer100g)}</td>
                  <RowActions>
                    <RowAction
                      label={`Ubah ${ing.name}`}
                      title="Ubah"
                      icon={<Pencil size={14} />}
                      onClick={() => setForm({ open: true, ingredient: ing })}
                    />
                    <RowAction
                      danger
                      label={`Hapus ${ing.name}`}
                      title="Hapus"
                      icon={<Trash2 size={14} />}
                      onClick={() => removal.ask(ing)}
                    />
                  </RowActions>
                </tr>
              );
            }}
          />
        </ListCard>
        <p className="list-screen__footnote">
          Bahan yang sudah dipakai di resep tidak bisa dihapus. Untuk input banyak bahan sekaligus, pakai tombol "Impor
          CSV" di atas.
        </p>
      </div>

      <IngredientFormModal
        open={form.open}
        initialData={form.open ? form.ingredient : undefined}
        onClose={() => setForm({ open: false })}
      />
      <BulkImportModal open={importOpen} onClose={() => setImportOpen(false)} config={INGREDIENT_IMPORT_CONFIG} />
      {removal.dialog}
    </Screen>
  );
}
