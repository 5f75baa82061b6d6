import type { CSSProperties } from "react";
import { cn } from "@/shared/lib/cn";

export function Skeleton({
  className,
  width,
  height,
  style,
}: {
  className?: string;
  width?: number | string;
  height?: number | string;
  style?: CSSProperties;
}) {
  return (
    <div aria-hidden="true" className={cn("skeleton", className)} style={{ width, height: height ?? 12, ...style }} />
  );
}
