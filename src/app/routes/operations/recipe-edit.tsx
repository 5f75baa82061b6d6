import { getRouteApi } from "@tanstack/react-router";
import { RoutePlaceholder } from "../RoutePlaceholder";

const route = getRouteApi("/operations/recipes/$id");

export default function RecipeEditRoute() {
  const { id } = route.useParams();
  return (
    <RoutePlaceholder title="Edit Resep">
      <p className="route-placeholder__meta">ID: {id}</p>
    </RoutePlaceholder>
  );
}
