import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { markStartup } from "@/shared/lib/startup-marks";
import { App } from "./App";
import { router } from "./router";

markStartup("entry-run");
// The first routed screen on screen: the frame after the router's first render.
const stopWatching = router.subscribe("onRendered", () => {
  stopWatching();
  requestAnimationFrame(() => markStartup("route-drawn"));
});

const rootElement = document.getElementById("root");
if (!rootElement) throw new Error("Root element #root not found");

createRoot(rootElement).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
