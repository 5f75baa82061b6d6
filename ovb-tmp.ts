import { runOverviewBench } from "./e2e/harness/overview-bench";
const r = runOverviewBench(31);
console.log(JSON.stringify({ d: r.dashboard, dp: r.dashboardPlain, i: r.insights, ip: r.insightsPlain }));
