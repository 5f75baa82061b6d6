import "./qr-scanner.css";

export { QrScannerModal, type QrScannerModalProps } from "./ui/QrScannerModal";
export { startErrorMessage, stopVideoTracks } from "./lib/session";
