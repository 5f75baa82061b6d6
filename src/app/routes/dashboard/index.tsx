import { DashboardPage } from "./DashboardPage";

export default function DashboardRoute() {
  return <DashboardPage />;
}
