import type { HTMLAttributes, ReactNode, Ref } from "react";
import { cn } from "@/shared/lib/cn";

export interface CardProps extends HTMLAttributes<HTMLDivElement> {
  variant?: "border" | "soft";
  padding?: "sm" | "md" | "lg" | "none";
  ref?: Ref<HTMLDivElement>;
}

export function Card({ variant = "border", padding = "md", className, ...rest }: CardProps) {
  return <div className={cn("ui-card", `ui-card--${variant}`, `ui-card--pad-${padding}`, className)} {...rest} />;
}

export function CardHeading({
  title,
  children,
  className,
}: {
  title: ReactNode;
  children?: ReactNode;
  className?: string;
}) {
  return (
    <div className={cn("ui-card-heading", className)}>
      <h3 className="ui-card-heading__title">{title}</h3>
      {children !== undefined && <div className="ui-card-heading__extra">{children}</div>}
    </div>
  );
}
