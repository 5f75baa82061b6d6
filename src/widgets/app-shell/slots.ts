import { useSyncStats } from "@/entities/audit-log";

// Data the frame shows that other modules own. Until they land, the frame shows
// its "no profile" texts and a bell without a count.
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
  return null;
}

export function useShellNotifCount(): NotifCount {
  return { critical: 0, high: 0, actionable: 0 };
}

/** Rows waiting for the sync server; 0 until the queue has been read. */
export function useShellPendingCount(): number {
  return useSyncStats().data?.pending ?? 0;
}
