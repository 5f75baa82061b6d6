import { lazy, Suspense } from "react";
import { QueryClientProvider } from "@tanstack/react-query";
import { BootGate, BootPending } from "./boot/BootGate";
import { afterReady, startupSteps } from "./boot/steps";
import { queryClient } from "./providers/query-client";

// The router, the root layout and the first screen load while the gate opens the database:
// the entry script holds only what the gate needs.
const routedCode = import("./routed");
// The desktop opens on the dashboard: its code is fetched beside the router's, not after it.
if (window.location.pathname === "/") void import("./routes/dashboard").catch(() => undefined);
const Routed = lazy(() => routedCode);

export function App() {
  return (
    <QueryClientProvider client={queryClient}>
      <BootGate steps={startupSteps} afterReady={afterReady}>
        <Suspense fallback={<BootPending />}>
          <Routed />
        </Suspense>
      </BootGate>
    </QueryClientProvider>
  );
}
