import { useMemo, useState } from "react";
import { Link, useNavigate } from "@tanstack/react-router";
import type { MouseEvent, ReactNode } from "react";
import { BookOpen, ChevronRight, Plus, Star, Upload } from "lucide-react";
import {
  CATEGORY_LABEL as RECIPE_CATEGORY_LABEL,
  useRecipes,
  useToggleRecipeFavorite,
  type Recipe,
} from "@/entities/recipe";
import { formatNumber, formatRupiah } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";
import {
  Button,
  ChipGroup,
  DataTable,
  ListCard,
  Pill,
  ROW_ACTION_CLASS,
  RowActions,
  RowActionsHead,
  SearchInput,
  lazyDialog,
  toast,
} from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { akgPillTone, bankEmptyState, bankRows, bankSearchTexts, categoryCounts, favouriteCount } from "./model";
import "../../recipe-lists.css";

// The import dialog loads once the list has drawn.
const RecipeImportModal = lazyDialog<{ open: boolean; onClose: () => void }>(() =>
  import("@/features/bulk-import").then(
    ({ BulkImportModal, RECIPE_IMPORT_CONFIG }) =>
      function RecipeImportModal(props: { open: boolean; onClose: () => void }) {
        return <BulkImportModal {...props} config={RECIPE_IMPORT_CONFIG} />;
      },
  ),
);

const MISSING = "—";
const recipeKey = (r: Recipe) => r.id;
const costCell = (v: number | null) => (v === null || v === 0 ? MISSING : formatRupiah(v));
const kcalCell = (v: number | null) => (v === null || v === 0 ? MISSING : `${formatNumber(roundHalfUp(v))} kcal`);

/**
 * A plain anchor to one recipe's editor. The router's own link subscribes to the router and
 * watches its own visibility; two per row made a bank of 500 recipes slow to draw.
 */
function RecipeLink({
  id,
  className,
  label,
  children,
}: {
  id: string;
  className?: string;
  label?: string;
  children: ReactNode;
}) {
  const navigate = useNavigate();
  const onClick = (e: MouseEvent<HTMLAnchorElement>) => {
    if (e.button !== 0 || e.metaKey || e.ctrlKey || e.shiftKey || e.altKey) return;
    e.preventDefault();
    void navigate({ to: "/operations/recipes/$id", params: { id } });
  };
  return (
    <a
      href={`/operations/recipes/${encodeURIComponent(id)}`}
      className={className}
      aria-label={label}
      title={label}
      onClick={onClick}
    >
      {children}
    </a>
  );
}

export default function RecipesPage() {
  const query = useRecipes();
  const toggle = useToggleRecipeFavorite();
  const [search, setSearch] = useState("");
  const [favouritesOnly, setFavouritesOnly] = useState(false);
  const [importOpen, setImportOpen] = useState(false);

  const list = useMemo(() => query.data ?? [], [query.data]);
  const favs = favouriteCount(list);
  const texts = useMemo(() => bankSearchTexts(list), [list]);
  const rows = useMemo(() => bankRows(list, { favouritesOnly, search }, texts), [list, favouritesOnly, search, texts]);
  const empty = bankEmptyState(list.length, rows.length, favouritesOnly);

  const star = (r: Recipe) => {
    const value = !r.isFavorite;
    toggle.mutate(
      { id: r.id, value },
      {
        onSuccess: () => toast.success(value ? `"${r.name}" ditandai favorit` : `"${r.name}" dihapus dari favorit`),
        onError: (err) => toast.error(`Gagal. Coba lagi. (${err.message})`),
      },
    );
  };

  return (
    <Screen
      title="Bank Resep"
      breadcrumb={["Operasional", "Resep"]}
      subtitle={query.isLoading ? "Memuat data…" : `${list.length} resep aktif · siap digunakan untuk perencanaan menu`}
      actions={
        <>
          <Button variant="secondary" leftIcon={<Upload size={14} />} onClick={() => setImportOpen(true)}>
            Impor CSV
          </Button>
          <Link to="/operations/recipes/new" className="ui-btn ui-btn--primary ui-btn--sm">
            <Plus size={14} aria-hidden="true" />
            Resep Baru
          </Link>
        </>
      }
    >
      <div className="list-screen">
        <ListCard
          title="Daftar Resep"
          tools={
            <>
              <ChipGroup
                label="Filter resep"
                value={favouritesOnly ? "fav" : "all"}
                onChange={(k) => setFavouritesOnly(k === "fav")}
                options={[
                  { key: "all", label: `Semua · ${list.length}` },
                  { key: "fav", label: `Favorit · ${favs}`, disabled: favs === 0 },
                ]}
              />
              <span className="list-screen__spacer" />
              <SearchInput
                value={search}
                onChange={setSearch}
                placeholder="Cari nama atau ID…"
                className="list-screen__search"
              />
            </>
          }
          footer={
            list.length > 0 && (
              <div className="list-screen__footer">
                {categoryCounts(list).map(([c, n]) => (
                  <Pill key={c} tone="gray">
                    {RECIPE_CATEGORY_LABEL[c]} · {n}
                  </Pill>
                ))}
              </div>
            )
          }
          frame={{
            loading: query.isLoading,
            error: query.error,
            errorTitle: "Gagal memuat data resep",
            total: list.length,
            shown: rows.length,
            empty: {
              icon: <BookOpen size={22} />,
              title: "Belum ada resep",
              description: "Mulai dengan menambah resep pertama untuk perencanaan menu SORVEL.",
              action: (
                <Link to="/operations/recipes/new" className="ui-btn ui-btn--primary ui-btn--sm">
                  Buat Resep Pertama
                </Link>
              ),
            },
            noMatch:
              empty === "favourites"
                ? {
                    icon: <Star size={22} />,
                    title: "Belum ada resep favorit",
                    description: "Klik ikon bintang di baris resep untuk menandai favorit.",
                    action: (
                      <Button variant="secondary" onClick={() => setFavouritesOnly(false)}>
                        Lihat Semua Resep
                      </Button>
                    ),
                  }
                : {
                    title: "Belum ada hasil pencarian",
                    description: `Tidak ada resep cocok dengan "${search}". Coba kata kunci lain atau reset filter.`,
                    action: (
                      <Button variant="secondary" onClick={() => setSearch("")}>
                        Reset pencarian
                      </Button>
                    ),
                  },
          }}
        >
          <DataTable
            aria-label="Daftar resep"
            estimateRowHeight={57}
            head={
              <tr>
                <th>
                  <span className="sr-only">Favorit</span>
                </th>
                <th>ID</th>
                <th>Nama Resep</th>
                <th>Kategori</th>
                <th className="num">Porsi</th>
                <th className="num">Biaya/porsi</th>
                <th className="num">Kalori</th>
                <th>AKG</th>
                <th className="num">Skor</th>
                <RowActionsHead label="Buka" />
              </tr>
            }
            rows={rows}
            rowKey={recipeKey}
            renderRow={(r) => {
              const tone = akgPillTone(r);
              return (
                <tr data-id={r.id}>
                  <td>
                    <Button
                      variant="ghost"
                      size="icon"
                      className="list-screen__star"
                      aria-pressed={r.isFavorite}
                      aria-label={r.isFavorite ? `Hapus "${r.name}" dari favorit` : `Tandai "${r.name}" favorit`}
                      title={r.isFavorite ? "Hapus dari favorit" : "Tandai favorit"}
                      disabled={toggle.isPending}
                      onClick={() => star(r)}
                    >
                      <Star size={15} fill={r.isFavorite ? "currentColor" : "none"} aria-hidden="true" />
                    </Button>
                  </td>
                  <td className="mono">{r.id}</td>
                  <td className="list-screen__namecell">
                    <div className="list-screen__name">
                      <RecipeLink id={r.id}>{r.name}</RecipeLink>
                    </div>
                    {r.description && <div className="list-screen__sub">{r.description}</div>}
                  </td>
                  <td>{RECIPE_CATEGORY_LABEL[r.category]}</td>
                  <td className="num">{formatNumber(r.baseServingSize)}</td>
                  <td className="num">{costCell(r.costPerPortion)}</td>
                  <td className="num">{kcalCell(r.caloriesPerPortion)}</td>
                  <td>{tone === null ? MISSING : <Pill tone={tone}>{r.akgPercentage}%</Pill>}</td>
                  <td className="num">
                    {r.averageRating === null ? (
                      MISSING
                    ) : (
                      // An icon, not the star character: the bundled font lacks it, and
                      // looking for another font stalls the first frame that shows one.
                      <span className="list-screen__rating">
                        {toFixedHalfUp(r.averageRating, 1)}
                        <Star size={11} fill="currentColor" aria-hidden="true" />
                      </span>
                    )}
                  </td>
                  <RowActions>
                    <RecipeLink id={r.id} className={ROW_ACTION_CLASS} label="Buka & edit resep">
                      <ChevronRight size={15} aria-hidden="true" />
                    </RecipeLink>
                  </RowActions>
                </tr>
              );
            }}
          />
        </ListCard>
      </div>
      <RecipeImportModal open={importOpen} onClose={() => setImportOpen(false)} />
    </Screen>
  );
}
