export { SupplierRatingModal, type SupplierRatingModalProps } from "./ui/SupplierRatingModal";
export {
  RATING_LABEL,
  countChange,
  isStarLit,
  notesWithRating,
  ratedSupplier,
  ratingDateStamp,
  ratingWord,
  starRating,
} from "./model";
