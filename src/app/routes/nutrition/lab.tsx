import { RoutePlaceholder } from "../RoutePlaceholder";

export default function LabRoute() {
  return <RoutePlaceholder title="Lab Gizi" />;
}
