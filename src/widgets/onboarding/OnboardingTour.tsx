import { useEffect, useState } from "react";
import { STORAGE_KEYS } from "@/shared/constants";
import { lazyDialog } from "@/shared/ui/LazyDialog";

export const TOUR_DELAY_MS = 1500;

// Only a first start shows the tour, so only then is its code fetched.
const Tour = lazyDialog(() => import("./Tour").then((m) => m.Tour));

function tourDone(): boolean {
  try {
    return localStorage.getItem(STORAGE_KEYS.onboardingCompleted) !== null;
  } catch {
    return false;
  }
}

/** A five-step introduction, shown once, 1.5 s after the first start. */
export function OnboardingTour() {
  const [done] = useState(tourDone);
  const [open, setOpen] = useState(false);

  useEffect(() => {
    if (done) return;
    const timer = setTimeout(() => setOpen(true), TOUR_DELAY_MS);
    return () => clearTimeout(timer);
  }, [done]);

  if (done) return null;

  const close = () => {
    try {
      localStorage.setItem(STORAGE_KEYS.onboardingCompleted, new Date().toISOString());
    } catch {
      // Shown again at the next start then.
    }
    setOpen(false);
  };

  return <Tour open={open} onClose={close} />;
}
