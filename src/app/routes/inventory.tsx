import { RoutePlaceholder } from "./RoutePlaceholder";

export default function InventoryRoute() {
  return <RoutePlaceholder title="Stok Bahan" />;
}
