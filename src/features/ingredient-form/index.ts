export { IngredientFormModal } from "./ui/IngredientFormModal";
export type { IngredientFormModalProps } from "./ui/IngredientFormModal";
export {
  CATALOGUE_CHIPS,
  chipCounts,
  filterCatalogue,
  kcalCell,
  priceCell,
  proteinCell,
  type CatalogueChip,
} from "./model/catalogue";
