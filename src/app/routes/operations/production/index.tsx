import { ProductionPage } from "./ProductionPage";

export default function ProductionRoute() {
  return <ProductionPage />;
}
