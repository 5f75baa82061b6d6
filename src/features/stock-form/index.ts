import "./stock-form.css";

export { StockFormModal, type StockFormModalProps } from "./ui/StockFormModal";
export { STOCK_FORM_ID, buildStockRecord, stockFormDefaults, type StockFormValues } from "./model";
export { bulkDeleteLots, recallLot, useStockActions } from "./lib/actions";
