export { SekolahFormModal, type SekolahFormModalProps } from "./ui/SekolahFormModal";
export {
  SEKOLAH_FORM_ID,
  buildSchoolRecord,
  newSekolahValues,
  sekolahFormSchema,
  takenSchoolIdMessage,
  valuesFromSchool,
  type SekolahFormValues,
} from "./model";
