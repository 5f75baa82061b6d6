import "./quick-tools.css";

export { TraceabilitySearchModal, type TraceabilitySearchModalProps } from "./ui/TraceabilitySearchModal";
export { AkgCalculatorModal, type CalculatorModalProps } from "./ui/AkgCalculatorModal";
export { PortionCalculatorModal } from "./ui/PortionCalculatorModal";
export { RecipeScalerModal } from "./ui/RecipeScalerModal";
export { UnitConverterModal } from "./ui/UnitConverterModal";
export { UNITS, type UnitValue } from "./model/calculators";
export {
  buildTraceIndex,
  searchTraceIndex,
  traceSearchView,
  TRACE_KINDS,
  MAX_HITS,
  type TraceHit,
  type TraceIndex,
  type TraceRecords,
} from "./model/search";
