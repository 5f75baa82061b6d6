import { createRootRoute, Outlet } from "@tanstack/react-router";
import { CmdPalette } from "@/widgets/cmd-palette";
import { KeyboardShortcutsProvider } from "@/widgets/keyboard-shortcuts";
import { OnboardingTour } from "@/widgets/onboarding";
import { UpdateChecker } from "@/widgets/update-checker";
import { RouteErrorView, RouteNotFoundView } from "./RouterViews";
import "./router.css";

/**
 * The layout around every routed screen. Screens bring their own frame; the keyboard shortcuts
 * wrap the outlet, and the palette, the update checker and the first-run tour follow it.
 */
export function RootLayout() {
  return (
    <>
      <KeyboardShortcutsProvider>
        <Outlet />
      </KeyboardShortcutsProvider>
      <CmdPalette />
      <UpdateChecker />
      <OnboardingTour />
    </>
  );
}

export const rootRoute = createRootRoute({
  component: RootLayout,
  errorComponent: RouteErrorView,
  notFoundComponent: RouteNotFoundView,
});
