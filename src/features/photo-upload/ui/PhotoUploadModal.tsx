import { useCallback, useEffect, useRef, useState } from "react";
import { Camera, FileImage, Loader2, RefreshCw, Trash2, X } from "lucide-react";
import { MODULE_LABEL, PHOTO_MODULES, useUpsertPhoto, type PhotoModule } from "@/entities/photo";
import { Button, FormField, FormGrid, FormGridFull, Input, Modal, Select, Textarea, toast } from "@/shared/ui";
import {
  buildPhotoRecord,
  cameraFailure,
  fileRefusal,
  shrinkToJpeg,
  sizeBadge,
  stopStream,
  type Preview,
} from "../lib/photo";
import { errorMessage } from "@/shared/lib/error-message";

export interface PhotoUploadModalProps {
  open: boolean;
  onClose: () => void;
  defaultModule?: PhotoModule;
  defaultEntityId?: string;
}

const FORM_ID = "photo-upload-form";

function readDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result ?? ""));
    reader.onerror = () => reject(new Error("Gagal baca file"));
    reader.readAsDataURL(file);
  });
}

function loadImage(src: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error("Gagal load gambar"));
    img.src = src;
  });
}

type CameraState = { kind: "off" } | { kind: "starting" } | { kind: "live" } | { kind: "blocked"; message: string };

export function PhotoUploadModal({
  open,
  onClose,
  defaultModule = "GENERAL",
  defaultEntityId = "",
}: PhotoUploadModalProps) {
  const upsert = useUpsertPhoto();
  const [preview, setPreview] = useState<Preview | null>(null);
  const [file, setFile] = useState<File | null>(null);
  const [processing, setProcessing] = useState(false);
  const [saving, setSaving] = useState(false);
  const [camera, setCamera] = useState<CameraState>({ kind: "off" });
  const [module, setModule] = useState<PhotoModule>(defaultModule);
  const [entityId, setEntityId] = useState(defaultEntityId);
  const [uploadedBy, setUploadedBy] = useState("");
  const [tags, setTags] = useState("");
  const [caption, setCaption] = useState("");
  const fileInput = useRef<HTMLInputElement>(null);
  const videoRef = useRef<HTMLVideoElement>(null);
  const streamRef = useRef<MediaStream | null>(null);
  // Bumped whenever the camera is stopped, so a request still pending lets go of its stream.
  const cameraTicket = useRef(0);

  const stopCamera = useCallback(() => {
    cameraTicket.current += 1;
    stopStream(streamRef.current);
    streamRef.current = null;
    if (videoRef.current) videoRef.current.srcObject = null;
  }, []);

  const reset = useCallback(() => {
    stopCamera();
    setCamera({ kind: "off" });
    setPreview(null);
    setFile(null);
    setCaption("");
    setUploadedBy("");
    setTags("");
    setModule(defaultModule);
    setEntityId(defaultEntityId);
  }, [stopCamera, defaultModule, defaultEntityId]);

  // Each opening starts from the defaults; closing or leaving the screen turns the camera off.
  const [shownOpen, setShownOpen] = useState(open);
  if (shownOpen !== open) {
    setShownOpen(open);
    if (open) {
      setCamera({ kind: "off" });
      setPreview(null);
      setFile(null);
      setCaption("");
      setUploadedBy("");
      setTags("");
      setModule(defaultModule);
      setEntityId(defaultEntityId);
    }
  }
  useEffect(() => {
    if (!open) return;
    return () => stopCamera();
  }, [open, stopCamera]);

  const close = () => {
    if (saving) return;
    reset();
    onClose();
  };

  const openCamera = async () => {
    stopCamera();
    const ticket = cameraTicket.current;
    setCamera({ kind: "starting" });
    try {
      if (!navigator.mediaDevices?.getUserMedia) throw new Error("NotFoundError: kamera tidak tersedia");
      const stream = await navigator.mediaDevices.getUserMedia({
        video: { facingMode: "environment" },
        audio: false,
      });
      if (ticket !== cameraTicket.current) {
        stopStream(stream);
        return;
      }
      streamRef.current = stream;
      const video = videoRef.current;
      if (video) {
        video.srcObject = stream;
        await video.play();
      }
      if (ticket === cameraTicket.current) setCamera({ kind: "live" });
    } catch (err) {
      if (ticket !== cameraTicket.current) return;
      stopCamera();
      const kind = cameraFailure(err);
      if (kind === "denied") {
        setCamera({ kind: "blocked", message: "Kamera ditolak. Izinkan akses kamera di pengaturan browser." });
      } else if (kind === "missing") {
        setCamera({ kind: "blocked", message: "Tidak ada kamera tersedia." });
      } else {
        setCamera({ kind: "off" });
        toast.error(`Gagal membuka kamera. Cek izin akses kamera di browser. (${errorMessage(err)})`);
      }
    }
  };

  const closeCamera = () => {
    stopCamera();
    setCamera({ kind: "off" });
  };

  const capture = () => {
    const video = videoRef.current;
    try {
      if (!video) throw new Error("Video belum siap (videoWidth=0)");
      const shot = shrinkToJpeg(video, video.videoWidth, video.videoHeight);
      setPreview(shot);
      setFile(null);
      closeCamera();
    } catch (err) {
      toast.error(`Gagal mengambil foto. Coba lagi. (${errorMessage(err)})`);
    }
  };

  const pickFile = async (picked: File | undefined) => {
    if (fileInput.current) fileInput.current.value = "";
    if (!picked) return;
    const refusal = fileRefusal(picked);
    if (refusal) {
      toast.error(refusal);
      return;
    }
    setProcessing(true);
    try {
      const img = await loadImage(await readDataUrl(picked));
      const shrunk = shrinkToJpeg(img, img.naturalWidth, img.naturalHeight);
      closeCamera();
      setPreview(shrunk);
      setFile(picked);
    } catch (err) {
      setFile(null);
      toast.error(`Gagal memproses gambar. Coba file lain. (${errorMessage(err)})`);
    } finally {
      setProcessing(false);
    }
  };

  const save = async () => {
    if (!preview) {
      toast.error("Pilih foto terlebih dahulu");
      return;
    }
    setSaving(true);
    try {
      const record = buildPhotoRecord(preview, file ? { fileName: file.name, lastModified: file.lastModified } : null, {
        module,
        entityId,
        uploadedBy,
        tags,
        caption,
      });
      await upsert.mutateAsync(record);
      toast.success("Foto tersimpan");
      reset();
      onClose();
    } catch (err) {
      toast.error(`Gagal. Coba lagi. (${errorMessage(err)})`);
    } finally {
      setSaving(false);
    }
  };

  const showCamera = camera.kind !== "off" && !preview;
  const busy = saving || processing;

  return (
    <Modal
      open={open}
      onClose={close}
      title="Unggah Foto Bukti"
      description="File picker atau kamera live · auto-resize ke max 1600px"
      size="md"
      footer={
        <>
          <Button variant="secondary" onClick={close} disabled={saving}>
            Batal
          </Button>
          <Button variant="primary" onClick={() => void save()} disabled={busy}>
            {saving ? "Menyimpan…" : "Simpan Foto"}
          </Button>
        </>
      }
    >
      <div className="photo-up">
        <input
          ref={fileInput}
          type="file"
          accept="image/*"
          hidden
          data-testid="photo-file"
          onChange={(e) => void pickFile(e.target.files?.[0])}
        />
        {preview ? (
          <div className="photo-up__preview">
            <img src={preview.dataUrl} alt="Pratinjau foto" />
            <div className="photo-up__preview-tools">
              <button
                type="button"
                className="photo-up__round"
                title="Re-capture"
                aria-label="Re-capture"
                onClick={() => {
                  setPreview(null);
                  setFile(null);
                  void openCamera();
                }}
              >
                <RefreshCw size={14} aria-hidden="true" />
              </button>
              <button
                type="button"
                className="photo-up__round"
                title="Hapus & ganti"
                aria-label="Hapus & ganti"
                onClick={() => {
                  setPreview(null);
                  setFile(null);
                }}
              >
                <Trash2 size={14} aria-hidden="true" />
              </button>
            </div>
            <span className="photo-up__badge num" data-testid="photo-size">
              {sizeBadge(preview)}
            </span>
          </div>
        ) : null}
        <div className="photo-up__camera" hidden={!showCamera}>
          <video ref={videoRef} className="photo-up__video" muted playsInline />
          {camera.kind === "starting" && (
            <div className="photo-up__overlay">
              <Loader2 size={26} className="photo-up__spin" aria-hidden="true" />
              <p className="photo-up__overlay-title">Membuka kamera…</p>
              <p className="photo-up__overlay-sub">Izinkan akses kamera di prompt browser</p>
            </div>
          )}
          {camera.kind === "blocked" && (
            <div className="photo-up__overlay" role="alert">
              <p className="photo-up__overlay-title">Kamera tidak bisa start</p>
              <p className="photo-up__overlay-sub" data-testid="camera-error">
                {camera.message}
              </p>
            </div>
          )}
          {camera.kind === "live" && (
            <>
              <span className="photo-up__live">
                <span className="photo-up__dot" aria-hidden="true" />
                Live
              </span>
              <button
                type="button"
                className="photo-up__shutter"
                aria-label="Ambil foto"
                title="Ambil foto"
                onClick={capture}
              />
            </>
          )}
          <button
            type="button"
            className="photo-up__round photo-up__close"
            aria-label="Tutup kamera"
            title="Tutup kamera"
            onClick={closeCamera}
          >
            <X size={14} aria-hidden="true" />
          </button>
        </div>
        {!preview && !showCamera && (
          <div className="photo-up__choices">
            <button
              type="button"
              className="photo-up__choice"
              disabled={processing}
              onClick={() => fileInput.current?.click()}
            >
              <FileImage size={22} aria-hidden="true" />
              <span className="photo-up__choice-title">{processing ? "Memproses…" : "Pilih dari File"}</span>
              <span className="photo-up__choice-sub">JPG/PNG · max 5 MB</span>
            </button>
            <button type="button" className="photo-up__choice" disabled={processing} onClick={() => void openCamera()}>
              <Camera size={22} aria-hidden="true" />
              <span className="photo-up__choice-title">{camera.kind === "starting" ? "Membuka…" : "Buka Kamera"}</span>
              <span className="photo-up__choice-sub">Capture langsung dari device</span>
            </button>
          </div>
        )}

        <form
          id={FORM_ID}
          noValidate
          onSubmit={(e) => {
            e.preventDefault();
            void save();
          }}
        >
          <FormGrid>
            <FormField label="Modul Sumber" required>
              <Select value={module} onChange={(e) => setModule(e.target.value as PhotoModule)}>
                {PHOTO_MODULES.map((m) => (
                  <option key={m} value={m}>
                    {MODULE_LABEL[m]}
                  </option>
                ))}
              </Select>
            </FormField>
            <FormField label="ID Entitas Terkait" hint="ex: BTC-001, DST-002, INC-001">
              <Input value={entityId} onChange={(e) => setEntityId(e.target.value)} placeholder="(opsional)" />
            </FormField>
            <FormField label="Diunggah Oleh">
              <Input value={uploadedBy} onChange={(e) => setUploadedBy(e.target.value)} placeholder="staff-rina" />
            </FormField>
            <FormField label="Tag" hint="Pisah dengan koma">
              <Input value={tags} onChange={(e) => setTags(e.target.value)} placeholder="ccp-3, suhu, hot-box" />
            </FormField>
            <FormGridFull>
              <FormField label="Caption">
                <Textarea
                  rows={2}
                  value={caption}
                  onChange={(e) => setCaption(e.target.value)}
                  placeholder="Deskripsi singkat foto · konteks · catatan"
                />
              </FormField>
            </FormGridFull>
          </FormGrid>
        </form>
        <p className="photo-up__note">
          Foto disimpan offline di browser (IndexedDB). Saat sync ke cloud nanti akan dipindahkan ke storage server.
          Kamera HTTPS-only.
        </p>
      </div>
    </Modal>
  );
}
