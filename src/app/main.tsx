import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { markStartup } from "@/shared/lib/startup-marks";
import { App } from "./App";
import { router } from "./router";

markStartup("entry-run");
// The first routed screen on screen: two frames after the router's first render, the
// first of them has painted it.
const stopWatching = router.subscribe("onRendered", () => {
  stopWatching();
  requestAnimationFrame(() => requestAnimationFrame(() => markStartup("route-drawn")));
});

const rootElement = document.getElementById("root");
if (!rootElement) throw new Error("Root element #root not found");

createRoot(rootElement).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
