import "./shell.css";

export { AppShell, Screen } from "./Screen";
export type { ScreenProps, ScreenHeader } from "./Screen";
export { Sidebar } from "./Sidebar";
export { Topbar } from "./Topbar";
export { NAV, isNavItemActive } from "./nav";
export type { NavGroup, NavItem } from "./nav";
export { useTheme, ThemeToggle } from "./theme";
export type { Theme } from "./theme";
export { NetworkStatusBadge, useOnlineStatus } from "./NetworkStatusBadge";
