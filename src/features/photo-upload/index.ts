import "./photo-upload.css";

export { PhotoUploadModal, type PhotoUploadModalProps } from "./ui/PhotoUploadModal";
export {
  MAX_PHOTO_BYTES,
  buildPhotoRecord,
  fileRefusal,
  jpegSizeBytes,
  scaledSize,
  shrinkToJpeg,
  sizeBadge,
  tagsJson,
  type Preview,
} from "./lib/photo";
