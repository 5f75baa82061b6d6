import { Timer } from "lucide-react";
import type { ProductionBatch } from "@/entities/production-batch";
import { COMPLIANCE } from "@/shared/constants";
import { formatTime } from "@/shared/lib/format";
import { cn } from "@/shared/ui";
import { countdownState } from "./model";

/** Minutes left on the holding clock, worked out at each drawing (no timer of its own). */
export function HoldingCountdown({ batch, now }: { batch: ProductionBatch; now: Date }) {
  const state = countdownState(batch, now);
  if (!state || !batch.holdingTimeDeadline) return null;
  const { minutes, tone } = state;
  const past = minutes < 0;
  return (
    <section
      className={cn("prod-countdown", `prod-countdown--${tone}`)}
      data-tone={tone}
      aria-label="Holding Time Monitor"
    >
      <div className="prod-countdown__icon" aria-hidden="true">
        <Timer size={22} />
      </div>
      <div>
        <p className="prod-countdown__heading">Holding Time Monitor</p>
        <p className="prod-countdown__main display">
          <span className="prod-countdown__figure num">{Math.abs(minutes)}</span>{" "}
          {past ? "menit lewat deadline" : "menit tersisa"}
        </p>
        <p className="prod-countdown__sub">
          {past
            ? "Batch tidak boleh didistribusikan — risiko foodborne illness. Lakukan tindakan (buang/discard) + dokumentasi insiden."
            : `Holding ≤${COMPLIANCE.HOLDING_HOURS_MAX} jam (Juknis §5.4). Deadline: ${formatTime(batch.holdingTimeDeadline)}`}
        </p>
      </div>
    </section>
  );
}
