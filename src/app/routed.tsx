import type { AnyRoute } from "@tanstack/react-router";
import { RouterProvider } from "@tanstack/react-router";
import { markStartup } from "@/shared/lib/startup-marks";
import { ToastContainer } from "@/shared/ui/toast";
import { PwaUpdatePrompt } from "@/widgets/pwa-prompt";
import { router } from "./router/router";

// The first screen's code loads while the gate opens the database, not after it.
for (const match of router.matchRoutes(router.state.location)) {
  const route: AnyRoute | undefined = (router.routesById as Record<string, AnyRoute>)[match.routeId];
  if (route) void router.loadRouteChunk(route)?.catch(() => undefined);
}
// The first routed screen on screen: two frames after the router's first render, the
// first of them has painted it.
const stopWatching = router.subscribe("onRendered", () => {
  stopWatching();
  markStartup("route-rendered");
  requestAnimationFrame(() => requestAnimationFrame(() => markStartup("route-drawn")));
});

/** What the gate shows once ready: the router with its screens, the toasts, the update prompt. */
export default function Routed() {
  return (
    <>
      <RouterProvider router={router} />
      <ToastContainer />
      <PwaUpdatePrompt />
    </>
  );
}
