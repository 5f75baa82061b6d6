import { RoutePlaceholder } from "../RoutePlaceholder";

export default function ToolsRoute() {
  return <RoutePlaceholder title="Aksi Cepat" />;
}
