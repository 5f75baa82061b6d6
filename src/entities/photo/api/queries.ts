import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { photoKeys } from "../model/keys";
import type { NewPhoto, PhotoModule } from "../model/types";
import { listPhotos, listPhotosByEntity, upsertPhoto } from "./repository";

export function usePhotos() {
  return useQuery({ queryKey: photoKeys.lists(), queryFn: () => listPhotos() });
}

export function usePhotosByEntity(module: PhotoModule | null | undefined, entityId: string | null | undefined) {
  return useQuery({
    queryKey: photoKeys.byEntity(module ?? "GENERAL", entityId ?? ""),
    queryFn: () => listPhotosByEntity(module as PhotoModule, entityId as string),
    enabled: !!module && !!entityId,
  });
}

export function useUpsertPhoto() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (input: NewPhoto) => upsertPhoto(input),
    onSuccess: () => client.invalidateQueries({ queryKey: photoKeys.all }),
  });
}
