import type { ComponentType, ReactNode } from "react";
import { IngredientFormModal } from "@/features/ingredient-form";
import { Button, ConfirmDialog, toast } from "@/shared/ui";
import { BasicInfoCard, IngredientsCard, StepsCard } from "./cards";
import { NutritionPanel } from "./NutritionPanel";
import { RecipeEditorContext, useRecipeEditor } from "./RecipeEditorProvider";
import "./recipe-editor.css";

export function HeaderActions() {
  const { actions, meta } = useRecipeEditor();
  const busy = meta.isSaving || meta.isDeleting;
  return (
    <>
      {meta.isEditing && (
        <Button
          variant="danger-ghost"
          aria-label="Hapus Resep"
          disabled={busy}
          onClick={() => actions.setUi({ confirmDelete: true })}
        >
          Hapus
        </Button>
      )}
      <Button variant="secondary" disabled={busy} onClick={actions.cancel}>
        Batal
      </Button>
      {/* The lines are computed from the catalogue: no save before it has loaded. */}
      <Button disabled={busy || meta.ingredientsLoading} onClick={actions.save}>
        {meta.isSaving ? "Menyimpan…" : meta.isEditing ? "Perbarui Resep" : "Simpan Resep"}
      </Button>
    </>
  );
}

export function Modals() {
  const { state, actions, meta } = useRecipeEditor();
  return (
    <>
      <ConfirmDialog
        open={state.ui.confirmDelete}
        onClose={() => actions.setUi({ confirmDelete: false })}
        onConfirm={actions.remove}
        title="Hapus resep ini permanen?"
        description={
          meta.existing
            ? `Resep "${meta.existing.name}" akan disembunyikan dari daftar. History batch produksi yang sudah pakai resep ini tetap terjaga.`
            : "Konfirmasi hapus resep."
        }
        confirmLabel="Hapus"
      />
      <IngredientFormModal
        open={state.ui.ingredientFormOpen}
        onClose={() => actions.setUi({ ingredientFormOpen: false })}
        onSaved={() => toast.info("Bahan baru sudah masuk katalog — pilih dari list di bawah")}
      />
    </>
  );
}

/** The page frame, handed in by the route (the shell's `Screen`). */
export type EditorFrame = ComponentType<{
  title: string;
  subtitle?: string;
  breadcrumb?: string[];
  actions?: ReactNode;
  children?: ReactNode;
}>;

export function RecipeEditorLayout({ Frame }: { Frame: EditorFrame }) {
  const ctx = useRecipeEditor();
  const { meta } = ctx;
  const r = meta.isEditing ? meta.existing : undefined;
  // The header is drawn by the shell's top bar, outside this tree: it gets the editor's value.
  const actions = (
    <RecipeEditorContext.Provider value={ctx}>
      <HeaderActions />
    </RecipeEditorContext.Provider>
  );
  return (
    <Frame
      breadcrumb={["Operasional", "Resep", r ? r.name : "Resep Baru"]}
      title={r ? `Edit · ${r.name}` : "Builder Resep"}
      subtitle={
        r
          ? `Versi ${r.version} · ${r.timesUsed}× dipakai · update sekarang akan jadi versi ${r.version + 1}`
          : "Rancang resep baru — gizi & biaya dihitung otomatis dari TKPI"
      }
      actions={actions}
    >
      <div className="re-layout">
        <div className="re-main">
          <BasicInfoCard />
          <IngredientsCard />
          <StepsCard />
        </div>
        <aside className="re-side">
          <NutritionPanel />
        </aside>
      </div>
      <Modals />
    </Frame>
  );
}
