import type { ReactNode } from "react";
import { Screen } from "@/widgets/app-shell";

/**
 * Stand-in for a screen that has not landed yet: the frame with the screen's title.
 * Each route file swaps this for its real screen.
 */
export function RoutePlaceholder({ title, children }: { title: string; children?: ReactNode }) {
  return (
    <Screen title={title}>
      <div className="route-placeholder" data-route-title={title}>
        {children}
      </div>
    </Screen>
  );
}
