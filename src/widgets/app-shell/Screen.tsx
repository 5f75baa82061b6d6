import { createContext, useContext, useEffect, useId, useLayoutEffect, useState, type ReactNode } from "react";
import { useRouterState } from "@tanstack/react-router";
import { create } from "zustand";
import { ToastContainer } from "@/shared/ui/toast";
import { cn } from "@/shared/lib/cn";
import { DESKTOP_MIN, useCollapseShortcut, useMinWidth, useSidebarCollapse, type SidebarMode } from "./collapse";
import { Sidebar } from "./Sidebar";
import { Topbar } from "./Topbar";

export interface ScreenHeader {
  title: string;
  subtitle?: string;
  breadcrumb?: string[];
  actions?: ReactNode;
}

export interface ScreenProps extends ScreenHeader {
  sidebarMode?: SidebarMode;
  children?: ReactNode;
}

// The screen inside the shell hands its header to the top bar through this store, so a
// redraw of the screen redraws the top bar only and never the screen's own subtree.
interface HeaderState {
  owner: string | null;
  header: ScreenHeader;
  set: (owner: string, header: ScreenHeader) => void;
  release: (owner: string) => void;
}
const EMPTY_HEADER: ScreenHeader = { title: "" };
const useHeaderStore = create<HeaderState>((set, get) => ({
  owner: null,
  header: EMPTY_HEADER,
  set: (owner, header) => set({ owner, header }),
  release: (owner) => {
    if (get().owner === owner) set({ owner: null, header: EMPTY_HEADER });
  },
}));

const InShell = createContext(false);

function Frame({
  header,
  sidebarMode = "expanded",
  children,
}: {
  header: ScreenHeader;
  sidebarMode?: SidebarMode;
  children?: ReactNode;
}) {
  const { collapsed, toggle } = useSidebarCollapse(sidebarMode);
  const desktop = useMinWidth(DESKTOP_MIN);
  const [drawerOpen, setDrawerOpen] = useState(false);
  const pathname = useRouterState({ select: (s) => s.location.pathname });
  useCollapseShortcut(toggle);

  // A new screen starts with the drawer closed.
  const [drawerPath, setDrawerPath] = useState(pathname);
  if (drawerPath !== pathname) {
    setDrawerPath(pathname);
    setDrawerOpen(false);
  }

  const drawerShown = drawerOpen && !desktop;
  useEffect(() => {
    if (!drawerShown) return;
    const saved = document.body.style.overflow;
    document.body.style.overflow = "hidden";
    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") setDrawerOpen(false);
    };
    document.addEventListener("keydown", onKey);
    return () => {
      document.body.style.overflow = saved;
      document.removeEventListener("keydown", onKey);
    };
  }, [drawerShown]);

  const iconsMode = collapsed && desktop;
  return (
    <div className={cn("shell", iconsMode && "is-collapsed")}>
      <a href="#main-content" className="shell-skip">
        Lewati ke konten utama
      </a>
      <Sidebar
        mode={iconsMode ? "icons" : "expanded"}
        mobileOpen={drawerShown}
        onCloseMobile={() => setDrawerOpen(false)}
        onToggleDesktop={toggle}
      />
      <div className="shell-column">
        <Topbar
          title={header.title}
          subtitle={header.subtitle}
          breadcrumb={header.breadcrumb}
          actions={header.actions}
          onOpenMenu={() => setDrawerOpen(true)}
          onToggleSidebar={toggle}
          desktopCollapsed={iconsMode}
        />
        <main id="main-content" tabIndex={-1} className="shell-main sorvel-scroll">
          <div className="shell-content">{children}</div>
        </main>
      </div>
    </div>
  );
}

function StoreFrame({ children }: { children?: ReactNode }) {
  const header = useHeaderStore((s) => s.header);
  return <Frame header={header}>{children}</Frame>;
}

/**
 * The frame around the routed outlet: sidebar, top bar and the scrolling content area.
 * Screens inside it pass their title and actions through `Screen`.
 */
export function AppShell({ children }: { children: ReactNode }) {
  return (
    <InShell.Provider value={true}>
      <StoreFrame>{children}</StoreFrame>
      <ToastContainer />
    </InShell.Provider>
  );
}

/** A routed screen: its header goes to the shell's top bar; outside a shell it draws the frame itself. */
export function Screen({ title, subtitle, breadcrumb, actions, sidebarMode, children }: ScreenProps) {
  const inShell = useContext(InShell);
  const owner = useId();
  const setHeader = useHeaderStore((s) => s.set);
  const release = useHeaderStore((s) => s.release);
  const crumbs = breadcrumb?.join("\u0000");

  useLayoutEffect(() => {
    if (!inShell) return;
    setHeader(owner, {
      title,
      subtitle,
      breadcrumb: crumbs ? crumbs.split("\u0000") : undefined,
      actions,
    });
  }, [inShell, owner, setHeader, title, subtitle, crumbs, actions]);

  useLayoutEffect(() => {
    if (!inShell) return;
    return () => release(owner);
  }, [inShell, owner, release]);

  if (inShell) return <>{children}</>;
  return (
    <Frame header={{ title, subtitle, breadcrumb, actions }} sidebarMode={sidebarMode}>
      {children}
    </Frame>
  );
}
