import { QueryClientProvider } from "@tanstack/react-query";
import { BootGate } from "./boot/BootGate";
import { afterReady, startupSteps } from "./boot/steps";
import { queryClient } from "./providers/query-client";
import Routed from "./routed";

// The router and root layout stay in the entry: fetched as a chunk of their own beside it, the
// desktop's start measured some 400 ms slower (one more fetch and parse competing with the
// database's opening), for a smaller entry only.
// The desktop opens on the dashboard: its code is fetched while the gate opens the database.
if (window.location.pathname === "/") void import("./routes/dashboard").catch(() => undefined);

export function App() {
  return (
    <QueryClientProvider client={queryClient}>
      <BootGate steps={startupSteps} afterReady={afterReady}>
        <Routed />
      </BootGate>
    </QueryClientProvider>
  );
}
