export { SupplierFormModal, type SupplierFormModalProps } from "./ui/SupplierFormModal";
export {
  SUPPLIER_FORM_ID,
  buildSupplierRecord,
  newSupplierValues,
  productsJson,
  supplierFormSchema,
  takenSupplierIdMessage,
  valuesFromSupplier,
  type SupplierFormValues,
} from "./model";
