import { useEffect, useRef } from "react";
import { CloudOff, Wifi } from "lucide-react";
import { useOnlineStatus } from "@/shared/lib/sync";
import { toast } from "@/shared/ui/toast";
import { useShellPendingCount } from "./slots";

export { useOnlineStatus };

export function NetworkStatusBadge() {
  const online = useOnlineStatus();
  const pending = useShellPendingCount();
  const previous = useRef(online);

  // Only changes after the first render are announced.
  useEffect(() => {
    if (previous.current === online) return;
    previous.current = online;
    if (online) toast.success("Koneksi internet kembali. Perubahan akan dikirim ke server.");
    else toast.info("Mode offline. Data tetap tersimpan di laptop, akan dikirim saat online.");
  }, [online]);

  if (online) {
    const title =
      pending > 0
        ? `Online — ${pending} perubahan menunggu dikirim ke server`
        : "Online — semua data sudah tersinkronisasi";
    return (
      <span className="shell-net shell-net--online" title={title}>
        <Wifi size={12} aria-hidden="true" />
        {pending > 0 ? `Sinkron · ${pending}` : "Online"}
      </span>
    );
  }
  return (
    <span
      className="shell-net shell-net--offline"
      title={`Offline — ${pending} perubahan tersimpan lokal, akan dikirim saat online`}
    >
      <CloudOff size={12} aria-hidden="true" />
      {pending > 0 ? `Offline · ${pending}` : "Offline"}
    </span>
  );
}
