import { RoutePlaceholder } from "../RoutePlaceholder";

export default function SchoolsRoute() {
  return <RoutePlaceholder title="Sekolah" />;
}
