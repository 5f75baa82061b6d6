import { useSyncStats } from "@/entities/audit-log";
import { useSppgProfile } from "@/entities/sppg";

// Data the frame shows that other modules own. Until the alerts land, the bell has
// no count.
export interface ShellProfile {
  name: string;
  code: string;
  isActive: boolean;
  kepalaName?: string | null;
}

export interface NotifCount {
  critical: number;
  high: number;
  actionable: number;
}

export function useShellProfile(): ShellProfile | null {
  const profile = useSppgProfile().data;
  if (!profile) return null;
  return {
    name: profile.name,
    code: profile.code,
    isActive: profile.isActive,
    kepalaName: profile.kepalaName,
  };
}

export function useShellNotifCount(): NotifCount {
  return { critical: 0, high: 0, actionable: 0 };
}

/** Rows waiting for the sync server; 0 until the queue has been read. */
export function useShellPendingCount(): number {
  return useSyncStats().data?.pending ?? 0;
}
