import { RoutePlaceholder } from "./RoutePlaceholder";

export default function IngredientsRoute() {
  return <RoutePlaceholder title="Katalog Bahan" />;
}
