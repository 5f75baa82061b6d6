import { getRouteApi, Link } from "@tanstack/react-router";
import { SearchX } from "lucide-react";
import { useRecipeWithIngredients } from "@/entities/recipe";
import { EditRecipeEditor } from "@/features/recipe-editor";
import { Card, EmptyState, Skeleton } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import "../../recipe-lists.css";

const route = getRouteApi("/operations/recipes/$id");

export default function RecipeEditPage() {
  const { id } = route.useParams();
  const query = useRecipeWithIngredients(id);

  if (query.isLoading) {
    return (
      <Screen breadcrumb={["Operasional", "Resep", "Edit"]} title="Memuat resep…" subtitle="Tunggu sebentar">
        <div className="recipe-edit-skeleton" aria-busy="true">
          <div className="recipe-edit-skeleton__main">
            <Skeleton height={220} />
            <Skeleton height={180} />
            <Skeleton height={120} />
          </div>
          <Skeleton height={420} />
        </div>
      </Screen>
    );
  }

  if (query.isError || !query.data) {
    return (
      <Screen
        breadcrumb={["Operasional", "Resep", "Tidak Ditemukan"]}
        title="Resep tidak ditemukan"
        subtitle="Cek ID atau kembali ke daftar resep"
      >
        <Card>
          <EmptyState
            icon={<SearchX size={22} />}
            title="Resep tidak ditemukan"
            description={
              query.isError
                ? `Error saat memuat resep: ${query.error.message}`
                : `Resep dengan ID "${id}" tidak tersedia. Mungkin sudah dihapus atau ID salah.`
            }
            action={
              <Link to="/operations/recipes" className="ui-btn ui-btn--primary ui-btn--sm">
                Kembali ke Daftar Resep
              </Link>
            }
          />
        </Card>
      </Screen>
    );
  }

  return <EditRecipeEditor initial={query.data} Frame={Screen} />;
}
