import { Fragment, type ReactNode } from "react";
import { Link, type LinkProps } from "@tanstack/react-router";
import { Bell, ChevronRight, Menu, PanelLeftOpen, Plus } from "lucide-react";
import { cn } from "@/shared/lib/cn";
import { NetworkStatusBadge } from "./NetworkStatusBadge";
import { useShellNotifCount, type NotifCount } from "./slots";
import { ThemeToggle } from "./theme";

export interface TopbarProps {
  title: string;
  subtitle?: string;
  breadcrumb?: string[];
  actions?: ReactNode;
  onOpenMenu: () => void;
  onToggleSidebar: () => void;
  desktopCollapsed: boolean;
}

export function bellText({ critical, high, actionable }: NotifCount) {
  if (actionable > 0) {
    return {
      badge: actionable > 99 ? "99+" : String(actionable),
      tone: critical > 0 ? "critical" : "warning",
      title: `${actionable} notifikasi perlu perhatian (${critical} kritis · ${high} tinggi)`,
      name: `Notifikasi · ${actionable} perlu perhatian`,
    } as const;
  }
  return {
    badge: null,
    tone: null,
    title: "Tidak ada notifikasi perlu perhatian",
    name: "Notifikasi",
  } as const;
}

function BellLink() {
  const bell = bellText(useShellNotifCount());
  return (
    <Link to={"/notifications" as LinkProps["to"]} className="shell-bell" title={bell.title} aria-label={bell.name}>
      <Bell size={16} aria-hidden="true" />
      {bell.badge && (
        <span className={cn("shell-bell__badge num", `shell-bell__badge--${bell.tone}`)}>{bell.badge}</span>
      )}
    </Link>
  );
}

export function Topbar({
  title,
  subtitle,
  breadcrumb,
  actions,
  onOpenMenu,
  onToggleSidebar,
  desktopCollapsed,
}: TopbarProps) {
  return (
    <header className="shell-topbar">
      <button
        type="button"
        className="shell-iconbtn shell-topbar__menu"
        onClick={onOpenMenu}
        aria-label="Buka menu navigasi"
      >
        <Menu size={18} aria-hidden="true" />
      </button>
      {desktopCollapsed && (
        <button
          type="button"
          className="shell-iconbtn shell-topbar__expand"
          onClick={onToggleSidebar}
          aria-label="Bentangkan menu navigasi"
          title="Bentangkan menu (Ctrl+B)"
        >
          <PanelLeftOpen size={16} aria-hidden="true" />
        </button>
      )}
      <div className="shell-topbar__titles">
        {breadcrumb && breadcrumb.length > 0 && (
          <nav className="shell-crumbs" aria-label="Breadcrumb">
            {breadcrumb.map((item, i) => (
              <Fragment key={`${item}-${i}`}>
                {i > 0 && <ChevronRight size={11} aria-hidden="true" />}
                <span className={cn(i === breadcrumb.length - 1 && "is-last")}>{item}</span>
              </Fragment>
            ))}
          </nav>
        )}
        <h1 className="shell-topbar__title display">{title}</h1>
        {subtitle && <p className="shell-topbar__subtitle">{subtitle}</p>}
      </div>
      <div className="shell-topbar__global">
        <NetworkStatusBadge />
        <ThemeToggle />
      </div>
      <div className="shell-topbar__actions">
        {actions ?? (
          <>
            <BellLink />
            <Link to={"/tools" as LinkProps["to"]} className="shell-quick" title="Aksi Cepat" aria-label="Aksi Cepat">
              <Plus size={14} aria-hidden="true" />
              <span className="shell-quick__label">Aksi Cepat</span>
            </Link>
          </>
        )}
      </div>
    </header>
  );
}
