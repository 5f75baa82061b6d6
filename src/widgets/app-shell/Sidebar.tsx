import { Fragment } from "react";
import { Link, useRouterState, type LinkProps } from "@tanstack/react-router";
import { Leaf, MapPin, PanelLeftClose, Settings, X } from "lucide-react";
import { cn } from "@/shared/lib/cn";
import { initialsOf } from "./initials";
import { NAV, isNavItemActive } from "./nav";
import type { SidebarMode } from "./collapse";
import { useShellProfile } from "./slots";

export interface SidebarProps {
  mode: SidebarMode;
  mobileOpen: boolean;
  onCloseMobile: () => void;
  onToggleDesktop: () => void;
}

// Route paths are plain strings here; the route table owns their types.
const to = (path: string) => path as LinkProps["to"];

export function Sidebar({ mode, mobileOpen, onCloseMobile, onToggleDesktop }: SidebarProps) {
  const pathname = useRouterState({ select: (s) => s.location.pathname });
  const profile = useShellProfile();
  const collapsed = mode === "icons";

  return (
    <>
      {mobileOpen && (
        <button type="button" className="shell-drawer-backdrop" aria-label="Tutup menu" onClick={onCloseMobile} />
      )}
      <aside
        className={cn("shell-sidebar", collapsed && "is-collapsed", mobileOpen && "is-open")}
        data-mode={mode}
        aria-label="Navigasi utama"
      >
        <div className="shell-brand">
          <span className="shell-brand__tile" aria-hidden="true">
            <Leaf size={16} strokeWidth={2.4} />
          </span>
          <span className="shell-brand__text shell-hide-collapsed">
            <span className="shell-brand__name display">SORVEL</span>
            <span className="shell-brand__tag">DASHBOARD · v1.0</span>
          </span>
          {!collapsed && (
            <button
              type="button"
              className="shell-iconbtn shell-brand__collapse"
              onClick={onToggleDesktop}
              aria-label="Ciutkan menu navigasi"
              title="Ciutkan menu (Ctrl+B)"
            >
              <PanelLeftClose size={16} aria-hidden="true" />
            </button>
          )}
          <button
            type="button"
            className="shell-iconbtn shell-brand__drawer-close"
            onClick={onCloseMobile}
            aria-label="Tutup menu"
          >
            <X size={16} aria-hidden="true" />
          </button>
        </div>

        <Link
          to={to("/settings")}
          className="shell-unit"
          title={profile ? "Profil SPPG · klik untuk ubah" : "Setup profil SPPG di Pengaturan"}
          onClick={onCloseMobile}
        >
          <span className="shell-unit__pin" aria-hidden="true">
            <MapPin size={14} />
          </span>
          <span className="shell-unit__text shell-hide-collapsed">
            <span className="shell-unit__name">{profile ? profile.name : "Belum di-setup"}</span>
            <span className="shell-unit__sub">
              {profile ? `${profile.code} · ${profile.isActive ? "Aktif" : "Nonaktif"}` : "Buka Pengaturan untuk setup"}
            </span>
          </span>
        </Link>

        <nav className="shell-nav sorvel-scroll" aria-label="Menu">
          {NAV.map((group, gi) => (
            <Fragment key={group.group}>
              {gi > 0 && <div className="shell-nav__divider" aria-hidden="true" />}
              <p className="shell-nav__caption shell-hide-collapsed">{group.group}</p>
              <ul className="shell-nav__list">
                {group.items.map((item) => {
                  const active = isNavItemActive(item.to, pathname);
                  const Icon = item.icon;
                  return (
                    <li key={item.id}>
                      <Link
                        to={to(item.to)}
                        className={cn("shell-nav__item", active && "is-active")}
                        aria-current={active ? "page" : undefined}
                        title={collapsed ? item.label : undefined}
                        data-nav-id={item.id}
                        onClick={onCloseMobile}
                        activeOptions={{ exact: true }}
                        activeProps={{}}
                      >
                        <Icon size={16} strokeWidth={active ? 2.4 : 2} aria-hidden="true" />
                        <span className="shell-nav__label shell-hide-collapsed">{item.label}</span>
                      </Link>
                    </li>
                  );
                })}
              </ul>
            </Fragment>
          ))}
        </nav>

        <div className="shell-footer">
          <span className="shell-footer__avatar" aria-hidden="true">
            {initialsOf(profile?.kepalaName)}
          </span>
          <span className="shell-footer__text shell-hide-collapsed">
            <span className="shell-footer__name">{profile?.kepalaName?.trim() || "Belum diset"}</span>
            <span className="shell-footer__role">Kepala SPPG</span>
          </span>
          <Link
            to={to("/settings")}
            className="shell-iconbtn shell-footer__gear shell-hide-collapsed"
            aria-label="Pengaturan"
            title="Pengaturan"
            onClick={onCloseMobile}
          >
            <Settings size={16} aria-hidden="true" />
          </Link>
        </div>
      </aside>
    </>
  );
}
