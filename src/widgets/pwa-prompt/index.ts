export { PwaUpdatePrompt, cleanupDesktopCaches } from "./PwaUpdatePrompt";
