import { useCallback, useState } from "react";
import { getHostBridge } from "@/shared/db";
import { toast } from "@/shared/ui";
import { checkForUpdate, errorMessage, type UpdateState } from "./model";

/** One check on demand; its state is its own and never opens the banner. */
export function useManualUpdateCheck() {
  const [state, setState] = useState<UpdateState>({ status: "idle" });
  const check = useCallback(async () => {
    setState({ status: "checking" });
    try {
      const bridge = getHostBridge();
      if (!bridge) throw new Error("Cek update hanya tersedia di aplikasi desktop");
      const offer = await checkForUpdate(bridge);
      if (offer) {
        setState({ status: "available", version: offer.version, body: offer.body ?? null, date: offer.date ?? null });
        toast.success(`Update v${offer.version} tersedia.`);
      } else {
        setState({ status: "up-to-date" });
        toast.success("Versi sudah terbaru.");
      }
    } catch (e) {
      const message = errorMessage(e);
      setState({ status: "error", message });
      toast.error(`Cek update gagal: ${message}`);
    }
  }, []);
  return { check, state };
}
