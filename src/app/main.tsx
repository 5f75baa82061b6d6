import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { markStartup } from "@/shared/lib/startup-marks";
// The stylesheet (tokens of both themes, fonts, the kit) ahead of the first frame, the gate's too.
import "@/shared/ui/styles";
import { App } from "./App";

markStartup("entry-run");

const rootElement = document.getElementById("root");
if (!rootElement) throw new Error("Root element #root not found");

createRoot(rootElement).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
