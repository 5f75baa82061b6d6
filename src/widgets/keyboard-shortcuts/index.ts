export { KeyboardShortcutsProvider, NAV_SHORTCUTS } from "./KeyboardShortcutsProvider";
