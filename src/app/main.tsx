import { StrictMode } from "react";
import type { AnyRoute } from "@tanstack/react-router";
import { createRoot } from "react-dom/client";
import { markStartup } from "@/shared/lib/startup-marks";
import { App } from "./App";
import { router } from "./router";

markStartup("entry-run");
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

const rootElement = document.getElementById("root");
if (!rootElement) throw new Error("Root element #root not found");

createRoot(rootElement).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
