import { QueryClientProvider } from "@tanstack/react-query";
import { BootGate } from "./boot/BootGate";
import { afterReady, startupSteps } from "./boot/steps";
import { queryClient } from "./providers/query-client";
// The router and root layout stay in the entry: fetched as a chunk of their own beside it, the
// desktop's start measured some 400 ms slower (one more fetch and parse competing with the
// database's opening), for a smaller entry only. Loading it starts the first screen's code.
import Routed from "./routed";

export function App() {
  return (
    <QueryClientProvider client={queryClient}>
      <BootGate steps={startupSteps} afterReady={afterReady}>
        <Routed />
      </BootGate>
    </QueryClientProvider>
  );
}
