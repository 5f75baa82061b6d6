import "./stock.css";

export { StockFormModal, type StockFormModalProps } from "./ui/StockFormModal";
export {
  EXPIRY_BADGE,
  DETAIL_STATUS,
  PAYMENT_LABEL,
  canRecall,
  deriveStats,
  detailStatus,
  expiryCell,
  filterLots,
  isActiveLot,
  paymentLabel,
  remainingShare,
  showsDisposal,
  usageShare,
  usageTone,
} from "./lib/figures";
export { STOCK_FORM_ID, buildStockRecord, stockFormDefaults, type StockFormValues } from "./lib/record";
export { bulkDeleteLots, recallLot, useStockActions } from "./lib/actions";
