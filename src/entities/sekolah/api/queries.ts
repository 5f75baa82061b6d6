import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { sekolahKeys, type NewSchool } from "../model/types";
import { deleteSchool, getSchool, listSchools, upsertSchool } from "./repository";

// Distributions and incidents show school names.
const SCHOOL_CHANGES = [sekolahKeys.all, ["distribution"], ["incident"]] as const;

export function useSchools() {
  return useQuery({ queryKey: sekolahKeys.lists(), queryFn: () => listSchools() });
}

export function useSchool(id: string | null | undefined) {
  return useQuery({
    queryKey: sekolahKeys.detail(id ?? ""),
    queryFn: () => getSchool(id as string),
    enabled: Boolean(id),
  });
}

export function useUpsertSchool() {
  return useInvalidatingMutation((input: NewSchool) => upsertSchool(input), SCHOOL_CHANGES);
}

export function useDeleteSchool() {
  return useInvalidatingMutation((id: string) => deleteSchool(id), SCHOOL_CHANGES);
}
