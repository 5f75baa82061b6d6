import { createContext, useContext, useMemo, useState, type ReactNode } from "react";
import { useNavigate } from "@tanstack/react-router";
import { useIngredients, type Ingredient } from "@/entities/ingredient";
import {
  useDeleteRecipe,
  useUpsertRecipeWithIngredients,
  type Recipe,
  type RecipeWithIngredients,
} from "@/entities/recipe";
import { errorMessage } from "@/shared/lib/error-message";
import { editorRecipeId } from "@/shared/lib/ids";
import { humanizeError, toast } from "@/shared/ui";
import {
  buildRecipeSave,
  formFromRecipe,
  itemsFromRecipe,
  newDraftItem,
  newEditorForm,
  perPortionOf,
  portionsOf,
  saveRefusal,
  scoreOf,
  sumTotals,
  withTag,
  type DraftItem,
  type NutritionTotals,
  type RecipeEditorFormState,
} from "../model/editor";
import { coverDataUrl, coverRefusal } from "../model/image";
import { useSeededState } from "../model/seeded-state";

export interface RecipeEditorUiState {
  pickerOpen: boolean;
  ingredientFormOpen: boolean;
  imageProcessing: boolean;
  confirmDelete: boolean;
  tagInput: string;
}

const EMPTY_UI: RecipeEditorUiState = {
  pickerOpen: false,
  ingredientFormOpen: false,
  imageProcessing: false,
  confirmDelete: false,
  tagInput: "",
};

export interface RecipeEditorActions {
  setForm: (patch: Partial<RecipeEditorFormState>) => void;
  setUi: (patch: Partial<RecipeEditorUiState>) => void;
  addItem: (ingredient: Ingredient) => void;
  setItemQty: (tempId: string, quantity: number) => void;
  removeItem: (tempId: string) => void;
  addStep: () => void;
  setStep: (index: number, text: string) => void;
  removeStep: (index: number) => void;
  addTag: () => void;
  removeTag: (tag: string) => void;
  handleImagePick: (file: File | undefined) => Promise<void>;
  save: () => void;
  remove: () => Promise<void>;
  cancel: () => void;
}

export interface RecipeEditorMeta {
  mode: "new" | "edit";
  /** True only in edit mode with a loaded recipe. */
  isEditing: boolean;
  existing: Recipe | undefined;
  initial: RecipeWithIngredients | undefined;
  isSaving: boolean;
  isDeleting: boolean;
  ingredients: Ingredient[];
  ingredientsLoading: boolean;
  ingMap: ReadonlyMap<string, Ingredient>;
  availableIngredients: Ingredient[];
  totals: NutritionTotals;
  perPortion: NutritionTotals;
  portions: number;
  akgPercent: number;
  meetsAKG: boolean;
}

export interface RecipeEditorContextValue {
  state: { form: RecipeEditorFormState; items: DraftItem[]; ui: RecipeEditorUiState };
  actions: RecipeEditorActions;
  meta: RecipeEditorMeta;
}

export const RecipeEditorContext = createContext<RecipeEditorContextValue | null>(null);

export function useRecipeEditor(): RecipeEditorContextValue {
  const value = useContext(RecipeEditorContext);
  if (!value) throw new Error("useRecipeEditor must be used inside <RecipeEditorProvider>");
  return value;
}

interface Doc {
  form: RecipeEditorFormState;
  items: DraftItem[];
}

const RECIPES_PATH = "/operations/recipes";

export function RecipeEditorProvider({
  mode,
  initial,
  children,
}: {
  mode: "new" | "edit";
  initial?: RecipeWithIngredients;
  children: ReactNode;
}) {
  const navigate = useNavigate();
  const catalogue = useIngredients();
  const upsert = useUpsertRecipeWithIngredients();
  const del = useDeleteRecipe();

  const isEditing = mode === "edit" && initial !== undefined;
  const existing = isEditing ? initial.recipe : undefined;

  const [doc, setDoc] = useSeededState<Doc>(existing ? `edit:${existing.id}` : "new", () =>
    existing && initial
      ? { form: formFromRecipe(existing), items: itemsFromRecipe(initial.items) }
      : { form: newEditorForm(), items: [] },
  );
  const [ui, setUiState] = useState<RecipeEditorUiState>(EMPTY_UI);
  const { form, items } = doc;

  const ingredients = useMemo(() => catalogue.data ?? [], [catalogue.data]);
  const ingMap = useMemo(() => new Map(ingredients.map((i) => [i.id, i])), [ingredients]);
  const availableIngredients = useMemo(() => {
    const used = new Set(items.map((it) => it.ingredientId));
    return ingredients.filter((i) => !used.has(i.id));
  }, [ingredients, items]);
  const totals = useMemo(() => sumTotals(items, ingMap), [items, ingMap]);
  const portions = portionsOf(form.baseServingSize);
  const perPortion = useMemo(() => perPortionOf(totals, portions), [totals, portions]);
  const { akgPercent, meetsAKG } = scoreOf(perPortion, form.targetAgeGroup);

  const setForm = (patch: Partial<RecipeEditorFormState>) => setDoc((d) => ({ ...d, form: { ...d.form, ...patch } }));
  const setItems = (fn: (items: DraftItem[]) => DraftItem[]) => setDoc((d) => ({ ...d, items: fn(d.items) }));
  const setSteps = (fn: (steps: string[]) => string[]) =>
    setDoc((d) => ({ ...d, form: { ...d.form, steps: fn(d.form.steps) } }));
  const setUi = (patch: Partial<RecipeEditorUiState>) => setUiState((u) => ({ ...u, ...patch }));

  const actions: RecipeEditorActions = {
    setForm,
    setUi,
    addItem: (ingredient) => {
      if (items.some((it) => it.ingredientId === ingredient.id)) {
        toast.info(`${ingredient.name} sudah ada di daftar`);
      } else {
        setItems((list) => [...list, newDraftItem(ingredient.id)]);
      }
      setUi({ pickerOpen: false });
    },
    setItemQty: (tempId, quantity) =>
      setItems((list) => list.map((it) => (it.tempId === tempId ? { ...it, quantity } : it))),
    removeItem: (tempId) => setItems((list) => list.filter((it) => it.tempId !== tempId)),
    addStep: () => setSteps((s) => [...s, ""]),
    setStep: (index, text) => setSteps((s) => s.map((v, i) => (i === index ? text : v))),
    removeStep: (index) => setSteps((s) => s.filter((_, i) => i !== index)),
    addTag: () => {
      setForm({ tags: withTag(form.tags, ui.tagInput) });
      setUi({ tagInput: "" });
    },
    removeTag: (tag) => setForm({ tags: form.tags.filter((t) => t !== tag) }),
    handleImagePick: async (file) => {
      if (!file) return;
      const refusal = coverRefusal(file);
      if (refusal) {
        toast.error(refusal);
        return;
      }
      setUi({ imageProcessing: true });
      try {
        const url = await coverDataUrl(file);
        setForm({ imageDataUrl: url });
      } catch (err) {
        toast.error(`Gagal proses gambar. Coba lagi. (${errorMessage(err)})`);
      } finally {
        setUi({ imageProcessing: false });
      }
    },
    save: () => {
      const refusal = saveRefusal(form, items.length, catalogue.data !== undefined);
      if (refusal) {
        toast.error(refusal);
        return;
      }
      // Made once, outside the mutation: its retry must write the same recipe.
      const id = existing?.id ?? editorRecipeId();
      const payload = buildRecipeSave({ id, form, items, ingMap, existing, now: new Date() });
      upsert.mutate(payload, {
        onSuccess: () => {
          toast.success(
            existing ? `Resep "${payload.recipe.name}" diperbarui` : `Resep "${payload.recipe.name}" tersimpan`,
          );
          void navigate({ to: RECIPES_PATH });
        },
        onError: (err) => toast.error(humanizeError(err)),
      });
    },
    remove: async () => {
      if (!existing) return;
      try {
        await del.mutateAsync(existing.id);
      } catch (err) {
        toast.error(humanizeError(err));
        return;
      }
      toast.success(`Resep "${existing.name}" dihapus`);
      void navigate({ to: RECIPES_PATH });
    },
    cancel: () => void navigate({ to: RECIPES_PATH }),
  };

  const meta: RecipeEditorMeta = {
    mode,
    isEditing,
    existing,
    initial,
    isSaving: upsert.isPending,
    isDeleting: del.isPending,
    ingredients,
    ingredientsLoading: catalogue.isLoading,
    ingMap,
    availableIngredients,
    totals,
    perPortion,
    portions,
    akgPercent,
    meetsAKG,
  };

  const value: RecipeEditorContextValue = { state: { form, items, ui }, actions, meta };
  return <RecipeEditorContext.Provider value={value}>{children}</RecipeEditorContext.Provider>;
}
