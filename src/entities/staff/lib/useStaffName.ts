import { useMemo } from "react";
import { useStaffList } from "../api/queries";
import type { Staff } from "../model/types";

/** The name other screens show: the trimmed nickname, or the full name when it is blank. */
export function displayName(staff: Pick<Staff, "fullName" | "nickname">): string {
  const nickname = staff.nickname?.trim();
  return nickname ? nickname : staff.fullName;
}

/** A resolver from a staff id to its name; an unknown id shows as itself, no id as null. */
export function staffNameResolver(list: readonly Staff[] | undefined) {
  const names = new Map((list ?? []).map((s) => [s.id, displayName(s)]));
  return (id: string | null | undefined): string | null => {
    if (!id) return null;
    return names.get(id) ?? id;
  };
}

export function useStaffName() {
  const { data } = useStaffList();
  // Rebuilt only when the list changes; before it loads every id resolves to itself.
  return useMemo(() => staffNameResolver(data), [data]);
}
