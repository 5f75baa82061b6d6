export { DistPipeline } from "./DistPipeline";
export { COLUMN_DEFS, DAY_NAMES, arrivingOn, pipelineColumns, type ColumnDef } from "./model";
