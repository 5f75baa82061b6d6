import { InsightsPage } from "./InsightsPage";

export default function InsightsRoute() {
  return <InsightsPage />;
}
