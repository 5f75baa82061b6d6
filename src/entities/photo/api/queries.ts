import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { photoKeys } from "../model/keys";
import type { NewPhoto, PhotoModule } from "../model/types";
import { listPhotos, listPhotosByEntity, upsertPhoto } from "./repository";

export function usePhotos() {
  return useQuery({ queryKey: photoKeys.lists(), queryFn: () => listPhotos() });
}

/** Runs nothing until both the module and the entity id are given. */
export function usePhotosByEntity(module: PhotoModule | null | undefined, entityId: string | null | undefined) {
  return useQuery({
    queryKey: photoKeys.byEntity(module ?? "GENERAL", entityId ?? ""),
    queryFn: () => listPhotosByEntity(module as PhotoModule, entityId as string),
    enabled: !!module && !!entityId,
  });
}

export const useUpsertPhoto = () => useInvalidatingMutation((input: NewPhoto) => upsertPhoto(input), [photoKeys.all]);
