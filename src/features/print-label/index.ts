export { buildLabelPage, escapeHtml, openPrintLabel, openPrintLabels } from "./printLabel";
export type { LabelField, LabelInput } from "./printLabel";
