import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { markStartup } from "@/shared/lib/startup-marks";
import { App } from "./App";

markStartup("entry-run");

const rootElement = document.getElementById("root");
if (!rootElement) throw new Error("Root element #root not found");

createRoot(rootElement).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
