import { RoutePlaceholder } from "./RoutePlaceholder";

export default function PhotosRoute() {
  return <RoutePlaceholder title="Galeri Foto Bukti" />;
}
