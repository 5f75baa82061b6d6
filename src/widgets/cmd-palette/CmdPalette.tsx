import { useEffect, useState } from "react";
import { lazyDialog } from "@/shared/ui/LazyDialog";

// The search and its record lists are not needed before the first screen is drawn.
const PaletteDialog = lazyDialog(() => import("./PaletteDialog").then((m) => m.PaletteDialog));

/** Ctrl/Cmd+K opens a search over the screens and the records. */
export function CmdPalette() {
  const [open, setOpen] = useState(false);

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if ((e.ctrlKey || e.metaKey) && (e.key === "k" || e.key === "K")) {
        e.preventDefault();
        setOpen((o) => !o);
      }
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, []);

  return <PaletteDialog open={open} onClose={() => setOpen(false)} />;
}
