import { RoutePlaceholder } from "../RoutePlaceholder";

export default function AttendanceRoute() {
  return <RoutePlaceholder title="Absensi" />;
}
