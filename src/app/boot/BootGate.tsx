import { useLayoutEffect, useState, type ReactNode } from "react";
import { readRuntime } from "@/shared/db";
import { copyableReport, errorStack, errorText } from "./error-text";
import { runStartup, startBackgroundWork, startupOnce, type AfterReady, type StartupSteps } from "./startup";
import "./boot-gate.css";

type GateState = { status: "pending" } | { status: "ready" } | { status: "error"; error: unknown };

let backgroundStarted = false;

export interface BootGateProps {
  steps: StartupSteps;
  afterReady: AfterReady;
  children: ReactNode;
  /** Reload the page; replaced in tests. */
  reload?: () => void;
}

export function BootGate({ steps, afterReady, children, reload }: BootGateProps) {
  const [state, setState] = useState<GateState>({ status: "pending" });

  // A layout effect, so the database opens while the pending view is being painted.
  useLayoutEffect(() => {
    let active = true;
    startupOnce(() => runStartup(steps)).then(
      () => {
        if (!active) return;
        setState({ status: "ready" });
        if (!backgroundStarted) {
          backgroundStarted = true;
          startBackgroundWork(afterReady);
        }
      },
      (error: unknown) => {
        if (active) setState({ status: "error", error });
      },
    );
    return () => {
      active = false;
    };
  }, [steps, afterReady]);

  if (state.status === "ready") return <>{children}</>;
  if (state.status === "error") {
    return <BootError error={state.error} reload={reload ?? (() => window.location.reload())} />;
  }
  return (
    <div className="boot-gate" role="status" aria-live="polite" data-boot="pending">
      <div className="boot-spinner" aria-hidden="true" />
      <p className="boot-title">Menyiapkan database lokal…</p>
      <p className="boot-hint">First boot bisa makan ~2 detik</p>
    </div>
  );
}

function BootError({ error, reload }: { error: unknown; reload: () => void }) {
  const runtime = readRuntime() ?? "unknown";
  const stack = errorStack(error);
  const copy = () => {
    const clipboard = typeof navigator === "undefined" ? undefined : navigator.clipboard;
    if (!clipboard?.writeText) return;
    clipboard.writeText(copyableReport(runtime, error)).catch(() => undefined);
  };
  return (
    <div className="boot-gate" role="alert" data-boot="error">
      <div className="boot-error">
        <h1 className="boot-error-title">Gagal inisialisasi database</h1>
        <p className="boot-runtime">
          Runtime terdeteksi: <code>{runtime}</code>
        </p>
        <pre className="boot-error-text">{errorText(error)}</pre>
        {stack && (
          <details className="boot-stack">
            <summary>Stack trace</summary>
            <pre>{stack}</pre>
          </details>
        )}
        <div className="boot-actions">
          <button type="button" className="boot-btn boot-btn-primary" onClick={reload}>
            Coba lagi
          </button>
          <button type="button" className="boot-btn" onClick={copy}>
            Salin Error
          </button>
        </div>
      </div>
    </div>
  );
}
