/** The demo unit; the dashboard and the setup checklist recognise it by its code. */
export const DEMO_SPPG_CODE = "SPPG-1101-024";
