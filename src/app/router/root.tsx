import { createRootRoute, Outlet } from "@tanstack/react-router";
import { RouteErrorView, RouteNotFoundView } from "./RouterViews";
import "./router.css";

/**
 * The layout around every routed screen. Screens bring their own frame; the global widgets
 * (keyboard shortcuts around the outlet; command palette, update checker and first-run tour
 * after it) mount here as they land.
 */
export function RootLayout() {
  return <Outlet />;
}

export const rootRoute = createRootRoute({
  component: RootLayout,
  errorComponent: RouteErrorView,
  notFoundComponent: RouteNotFoundView,
});
