import { RoutePlaceholder } from "./RoutePlaceholder";

export default function SettingsRoute() {
  return <RoutePlaceholder title="Pengaturan" />;
}
