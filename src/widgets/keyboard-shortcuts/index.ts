export { KeyboardShortcutsProvider } from "./KeyboardShortcutsProvider";
export { NAV_SHORTCUTS } from "./shortcuts";
