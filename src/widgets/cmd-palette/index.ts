export { CmdPalette } from "./CmdPalette";
