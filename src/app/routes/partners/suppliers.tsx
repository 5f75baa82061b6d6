import { RoutePlaceholder } from "../RoutePlaceholder";

export default function SuppliersRoute() {
  return <RoutePlaceholder title="Supplier & UMKM" />;
}
