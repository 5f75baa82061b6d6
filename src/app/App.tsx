import { QueryClientProvider } from "@tanstack/react-query";
import { RouterProvider } from "@tanstack/react-router";
import { ToastContainer } from "@/shared/ui";
import { PwaUpdatePrompt } from "@/widgets/pwa-prompt";
import { BootGate } from "./boot/BootGate";
import { afterReady, startupSteps } from "./boot/steps";
import { queryClient } from "./providers/query-client";
import { router } from "./router";

export function App() {
  return (
    <QueryClientProvider client={queryClient}>
      <BootGate steps={startupSteps} afterReady={afterReady}>
        <RouterProvider router={router} />
        <ToastContainer />
        <PwaUpdatePrompt />
      </BootGate>
    </QueryClientProvider>
  );
}
