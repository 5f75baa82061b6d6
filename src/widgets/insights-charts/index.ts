export { InsightsLine, InsightsBar, StatCard, deltaText } from "./charts";
export type { InsightsLineProps, InsightsBarProps } from "./charts";
export { formatRupiahShort, wholeNumber, type ChartPoint } from "./format";
export { lineGeometry, barGeometry, MARGIN, PLOT_WIDTH, WIDTH } from "./geometry";
