import { useEffect, useRef, useState } from "react";
import { Camera, CheckCircle2, Loader2, RotateCcw, TriangleAlert } from "lucide-react";
import { Button, Modal, toast } from "@/shared/ui";
import { loadQrScanner, openScannerSession, type ScannerSession, type ScannerState } from "../lib/session";

export interface QrScannerModalProps {
  open: boolean;
  onClose: () => void;
  onResult?: (text: string) => void;
  title?: string;
}

export function QrScannerModal({ open, onClose, onResult, title = "Scan QR Code" }: QrScannerModalProps) {
  const videoRef = useRef<HTMLVideoElement>(null);
  const sessionRef = useRef<ScannerSession | null>(null);
  const [state, setState] = useState<ScannerState>({ kind: "starting" });

  useEffect(() => {
    if (!open || !videoRef.current) return;
    const session = openScannerSession(videoRef.current, loadQrScanner, setState);
    sessionRef.current = session;
    return () => {
      session.close();
      sessionRef.current = null;
      setState({ kind: "starting" });
    };
  }, [open]);

  const use = () => {
    if (state.kind !== "detected") return;
    const text = state.text;
    sessionRef.current?.close();
    if (onResult) onResult(text);
    else toast.success(`Berhasil discan: ${text}`);
    onClose();
  };

  return (
    <Modal
      open={open}
      onClose={onClose}
      title={title}
      description="Arahkan kamera ke QR code lot bahan / batch / sampel"
      size="md"
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>
            Tutup
          </Button>
          {state.kind === "detected" && (
            <>
              <Button
                variant="secondary"
                leftIcon={<RotateCcw size={14} aria-hidden="true" />}
                onClick={() => sessionRef.current?.restart()}
              >
                Scan ulang
              </Button>
              <Button variant="primary" onClick={use}>
                Gunakan hasil scan
              </Button>
            </>
          )}
        </>
      }
    >
      <div className="qr-scan" data-state={state.kind}>
        <div className="qr-scan__frame">
          <video ref={videoRef} className="qr-scan__video" muted playsInline />
          {state.kind === "starting" && (
            <div className="qr-scan__overlay">
              <Loader2 size={28} className="qr-scan__spin" aria-hidden="true" />
              <p className="qr-scan__title">Membuka kamera…</p>
              <p className="qr-scan__sub">Izinkan akses kamera di prompt browser</p>
            </div>
          )}
          {state.kind === "error" && (
            <div className="qr-scan__overlay qr-scan__overlay--error" role="alert">
              <TriangleAlert size={28} aria-hidden="true" />
              <p className="qr-scan__title">Scanner tidak bisa start</p>
              <p className="qr-scan__sub" data-testid="qr-error">
                {state.message}
              </p>
            </div>
          )}
          {state.kind === "scanning" && (
            <span className="qr-scan__badge">
              <span className="qr-scan__dot" aria-hidden="true" />
              Scanning
            </span>
          )}
          {state.kind === "detected" && (
            <div className="qr-scan__detected" role="status">
              <CheckCircle2 size={16} aria-hidden="true" />
              <span className="qr-scan__detected-label">Detected</span>
              <span className="qr-scan__detected-text mono" data-testid="qr-text">
                {state.text}
              </span>
            </div>
          )}
        </div>
        <p className="qr-scan__tip">
          <Camera size={12} aria-hidden="true" /> Tips: bila kamera tidak muncul, izinkan akses kamera untuk aplikasi
          ini lalu buka ulang scanner.
        </p>
      </div>
    </Modal>
  );
}
