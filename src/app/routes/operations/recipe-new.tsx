import { RoutePlaceholder } from "../RoutePlaceholder";

export default function RecipeNewRoute() {
  return <RoutePlaceholder title="Resep Baru" />;
}
