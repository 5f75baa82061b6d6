import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { sppgKeys, type NewSppg } from "../model/types";
import { getProfile, upsertProfile } from "./repository";

export function useSppgProfile() {
  return useQuery({ queryKey: sppgKeys.profile(), queryFn: () => getProfile() });
}

export function useUpsertSppgProfile() {
  return useInvalidatingMutation((input: NewSppg) => upsertProfile(input), [sppgKeys.all]);
}
