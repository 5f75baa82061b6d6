import "./sample-form.css";

export { SampleFormModal, type SampleFormModalProps } from "./ui/SampleFormModal";
export {
  EXPIRY_TOO_EARLY,
  SAMPLE_FORM_ID,
  buildSampleRecord,
  findScannedBatch,
  retentionEnd,
  sampleFormDefaults,
  sampleFormSchema,
  saveSample,
  takenIdMessage,
  type SampleFormValues,
} from "./model";
