import type { ReactNode } from "react";
import { cn } from "@/shared/lib/cn";

export type PillTone = "green" | "amber" | "red" | "blue" | "gray" | "stone";

export function Pill({
  tone = "gray",
  children,
  className,
  title,
}: {
  tone?: PillTone;
  children: ReactNode;
  className?: string;
  title?: string;
}) {
  return (
    <span className={cn("ui-pill", `ui-pill--${tone}`, className)} title={title}>
      {children}
    </span>
  );
}
