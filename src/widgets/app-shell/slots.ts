import { useSyncStats } from "@/entities/audit-log";
import { useSppgProfile } from "@/entities/sppg";
import { useNotifCount } from "@/features/alerts";

// Data the frame shows that other modules own.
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
  return useNotifCount();
}

/** Rows waiting for the sync server; 0 until the queue has been read. */
export function useShellPendingCount(): number {
  return useSyncStats().data?.pending ?? 0;
}
