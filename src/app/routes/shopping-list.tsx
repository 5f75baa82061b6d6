import { RoutePlaceholder } from "./RoutePlaceholder";

export default function ShoppingListRoute() {
  return <RoutePlaceholder title="Daftar Belanja" />;
}
