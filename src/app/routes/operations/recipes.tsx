import { RoutePlaceholder } from "../RoutePlaceholder";

export default function RecipesRoute() {
  return <RoutePlaceholder title="Resep" />;
}
