import { Link, useRouter, type ErrorComponentProps } from "@tanstack/react-router";
import { Button } from "@/shared/ui/Button";
import { EmptyState } from "@/shared/ui/EmptyState";

export function routeErrorDescription(error: unknown): string {
  const message = (error as { message?: unknown } | null | undefined)?.message;
  return typeof message === "string" && message
    ? `${message} — coba refresh halaman atau pulihkan ke dashboard. Kalau ulang, screenshot pesan ini supaya bisa di-trace.`
    : "Terjadi kesalahan tak terduga. Coba refresh halaman atau kembali ke dashboard.";
}

/** Shown in place of the whole frame when a screen fails to load or render. */
export function RouteErrorView({ error, reset }: ErrorComponentProps) {
  const router = useRouter();
  return (
    <div className="route-view" data-route-view="error">
      <EmptyState
        title="Sesuatu tidak beres"
        description={routeErrorDescription(error)}
        action={
          <div className="route-view__actions">
            <Button
              variant="primary"
              onClick={() => {
                reset();
                void router.invalidate();
              }}
            >
              Coba lagi
            </Button>
            <Button variant="secondary" onClick={() => window.location.assign("/")}>
              Ke Dashboard
            </Button>
          </div>
        }
      />
    </div>
  );
}

export function RouteNotFoundView() {
  return (
    <div className="route-view" data-route-view="not-found">
      <EmptyState
        title="Halaman tidak ditemukan"
        description="URL yang dibuka tidak terdaftar di aplikasi. Pastikan link benar atau kembali ke dashboard."
        action={
          <Link to="/" className="ui-btn ui-btn--primary ui-btn--md">
            Kembali ke Dashboard
          </Link>
        }
      />
    </div>
  );
}
