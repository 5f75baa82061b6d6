import { RoutePlaceholder } from "./RoutePlaceholder";

export default function NotificationsRoute() {
  return <RoutePlaceholder title="Notifikasi" />;
}
