import { StrictMode, useEffect, useState } from "react";
import { createRoot } from "react-dom/client";

type HostBridge = { invoke: (cmd: string, args?: unknown) => Promise<unknown> };

function DatabaseProbe() {
  const [state, setState] = useState<{ status: "pending" | "ok" | "error"; text: string }>({
    status: "pending",
    text: "Menyiapkan database lokal…",
  });
  useEffect(() => {
    const host = (window as unknown as { __SORVEL_HOST__?: HostBridge }).__SORVEL_HOST__;
    if (!host) {
      setState({ status: "error", text: "Host tidak terdeteksi" });
      return;
    }
    host
      .invoke("plugin:sql|load", { db: "sqlite:sorvel.db" })
      .then((url) => setState({ status: "ok", text: `Database terbuka: ${String(url)}` }))
      .catch((e: unknown) => setState({ status: "error", text: String(e) }));
  }, []);
  return (
    <main data-db-status={state.status}>
      <h1>SORVEL Dashboard</h1>
      <p id="db-status">{state.text}</p>
    </main>
  );
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <DatabaseProbe />
  </StrictMode>,
);
