export { TransactionFormModal, type TransactionFormModalProps } from "./ui/TransactionFormModal";
export {
  TRANSACTION_FORM_ID,
  buildTransactionRecord,
  transactionFormDefaults,
  transactionFormSchema,
  type TransactionFormValues,
} from "./model";
