export { StaffFormModal, type StaffFormModalProps } from "./ui/StaffFormModal";
export {
  PAYMENT_CHOICES,
  STAFF_FORM_ID,
  STAFF_STATUS_CHOICES,
  buildStaffRecord,
  staffFormDefaults,
  staffFormSchema,
  takenStaffIdMessage,
  type StaffFormValues,
} from "./model";
