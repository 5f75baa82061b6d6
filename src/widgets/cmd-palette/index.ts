export { CmdPalette } from "./CmdPalette";
export {
  NAV_RESULTS,
  buildRecordResults,
  fuzzyMatch,
  groupResults,
  rankResults,
  type Result,
} from "./model";
