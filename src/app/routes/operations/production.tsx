import { ProductionPage } from "@/widgets/production-board";

export default function ProductionRoute() {
  return <ProductionPage />;
}
