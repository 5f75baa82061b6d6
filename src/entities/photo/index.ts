export { type NewPhoto, type Photo, PHOTO_MODULES, type PhotoModule } from "./model/types";
export { MODULE_LABEL } from "./model/labels";
export { photoKeys } from "./model/keys";
export { listPhotos, listPhotosByEntity, photoTable, rowToPhoto, upsertPhoto } from "./api/repository";
export { usePhotos, usePhotosByEntity, useUpsertPhoto } from "./api/queries";
