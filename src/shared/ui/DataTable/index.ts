export { DataTable } from "./DataTable";
export type { DataTableProps, StaticTableProps } from "./DataTable";
export { cardCap, TableFillsView } from "./useBoxSize";
export type { FillTarget } from "./useBoxSize";
