export { IngredientFormModal } from "./ui/IngredientFormModal";
export type { IngredientFormModalProps } from "./ui/IngredientFormModal";
