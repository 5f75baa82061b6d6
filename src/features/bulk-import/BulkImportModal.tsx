import { useMemo, useRef, useState, type ChangeEvent } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Download, FileText, Info, Upload, X } from "lucide-react";
import { Button, Modal, Pill, toast } from "@/shared/ui";
import { buildCsvTemplate, downloadCsv } from "@/shared/lib/csv";
import { canImport, templateContent, templateFileName, validateCsv, type BulkImportConfig } from "./model";
import "./bulk-import.css";
import { errorMessage } from "@/shared/lib/error-message";

export const MAX_CSV_BYTES = 2 * 1024 * 1024;
const PREVIEW_ROWS = 50;
const LISTED_ERRORS = 10;

export interface BulkImportModalProps<T> {
  open: boolean;
  onClose: () => void;
  config: BulkImportConfig<T>;
}

function readText(file: File): Promise<string> {
  if (typeof file.text === "function") return file.text();
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result ?? ""));
    reader.onerror = () => reject(reader.error ?? new Error("unknown"));
    reader.readAsText(file);
  });
}

export function BulkImportModal<T>({ open, onClose, config }: BulkImportModalProps<T>) {
  const queryClient = useQueryClient();
  const [text, setText] = useState("");
  const [fileName, setFileName] = useState<string | null>(null);
  const [submitting, setSubmitting] = useState(false);
  const inputRef = useRef<HTMLInputElement>(null);

  const validation = useMemo(() => validateCsv(text, config), [text, config]);
  const ready = canImport(validation as never, submitting);

  function reset() {
    setText("");
    setFileName(null);
  }

  function close() {
    if (submitting) return;
    reset();
    onClose();
  }

  async function onPick(e: ChangeEvent<HTMLInputElement>) {
    const file = e.target.files?.[0];
    // Cleared so the same file can be chosen again.
    e.target.value = "";
    if (!file) return;
    if (file.size > MAX_CSV_BYTES) {
      toast.error("File terlalu besar (maks 2 MB)");
      return;
    }
    try {
      const content = await readText(file);
      setText(content);
      setFileName(file.name);
    } catch (error) {
      toast.error(`Gagal baca file. ${errorMessage(error)}`);
    }
  }

  function downloadTemplate() {
    const { headers, rows } = templateContent(config);
    downloadCsv(templateFileName(config.entityLabel), buildCsvTemplate(headers, rows));
    toast.info("Template diunduh — buka di Excel/LibreOffice, isi data, save as CSV, lalu upload.");
  }

  async function submit() {
    if (!validation || !ready) return;
    setSubmitting(true);
    try {
      const records = validation.valid.map((r) => r.value as T);
      const { imported } = await config.onSubmit(records);
      toast.success(`${imported} ${config.entityLabelPlural} berhasil diimpor`);
      reset();
      onClose();
    } catch (error) {
      toast.error(`Gagal impor. Coba lagi. (${errorMessage(error)})`);
    } finally {
      setSubmitting(false);
      // Also after a failure: rows written before it are in the database now.
      void queryClient.invalidateQueries({ queryKey: config.queryKey });
    }
  }

  const validCount = validation?.valid.length ?? 0;
  const errorCount = validation?.invalid.length ?? 0;

  return (
    <Modal
      open={open}
      onClose={close}
      size="lg"
      title={`Impor ${config.entityLabel} dari CSV`}
      footer={
        <>
          <Button variant="secondary" onClick={close} disabled={submitting}>
            Batal
          </Button>
          <Button onClick={() => void submit()} disabled={!ready && !submitting} loading={submitting}>
            {submitting ? "Mengimpor…" : ready ? `Impor ${validCount} ${config.entityLabelPlural}` : "Impor"}
          </Button>
        </>
      }
    >
      <div className="bulk-import">
        {config.notes && (
          <div className="bulk-import__note" role="note">
            <Info size={16} aria-hidden="true" />
            <div>{config.notes}</div>
          </div>
        )}

        {fileName === null ? (
          <>
            <section className="bulk-import__step">
              <div>
                <h3 className="bulk-import__step-title">1. Unduh template CSV</h3>
                <p className="bulk-import__hint">Buka di Excel/LibreOffice, isi data, save as CSV (Comma delimited).</p>
              </div>
              <Button variant="secondary" leftIcon={<Download size={14} />} onClick={downloadTemplate}>
                Template
              </Button>
            </section>
            <section className="bulk-import__step bulk-import__step--column">
              <h3 className="bulk-import__step-title">2. Upload CSV terisi</h3>
              <button type="button" className="bulk-import__drop" onClick={() => inputRef.current?.click()}>
                <Upload size={20} aria-hidden="true" />
                Pilih file CSV (maks 2 MB)
              </button>
            </section>
          </>
        ) : (
          <>
            <section className="bulk-import__file">
              <FileText size={16} aria-hidden="true" />
              <span className="bulk-import__file-name">{fileName}</span>
              <span className="bulk-import__hint">{validation?.rowCount ?? 0} baris terdeteksi</span>
              <Button
                variant="ghost"
                size="icon"
                aria-label="Hapus file"
                title="Hapus file"
                onClick={reset}
                disabled={submitting}
              >
                <X size={14} />
              </Button>
            </section>

            <section className="bulk-import__step bulk-import__step--column">
              <div className="bulk-import__step-head">
                <h3 className="bulk-import__step-title">3. Pratinjau &amp; validasi</h3>
                {validCount > 0 && <Pill tone="green">{validCount} valid</Pill>}
                {errorCount > 0 && <Pill tone="red">{errorCount} error</Pill>}
              </div>

              {validation && validation.missingHeaders.length > 0 && (
                <div className="bulk-import__box bulk-import__box--danger" role="alert">
                  <strong>Kolom wajib tidak ditemukan di header CSV</strong>
                  <p>Kolom hilang: {validation.missingHeaders.join(", ")}</p>
                  <p>
                    Pastikan baris pertama CSV cocok dengan template — kasus huruf diabaikan tapi urutan &amp; nama
                    harus persis.
                  </p>
                </div>
              )}

              {errorCount > 0 && validation && (
                <div className="bulk-import__box bulk-import__box--warning">
                  <strong>{errorCount} baris akan dilewati karena error</strong>
                  <ul>
                    {validation.invalid.slice(0, LISTED_ERRORS).map((row) => (
                      <li key={row.lineNumber}>
                        Baris {row.lineNumber}: {row.errors.join("; ")}
                      </li>
                    ))}
                  </ul>
                  {errorCount > LISTED_ERRORS && <p>…dan {errorCount - LISTED_ERRORS} error lagi</p>}
                </div>
              )}

              {validCount > 0 && validation && (
                <div className="bulk-import__table-wrap sorvel-scroll">
                  <table className="bulk-import__table">
                    <thead>
                      <tr>
                        <th>#</th>
                        {config.columns.map((c) => (
                          <th key={c.key}>
                            {c.label}
                            {c.required && <span className="bulk-import__req">*</span>}
                          </th>
                        ))}
                      </tr>
                    </thead>
                    <tbody>
                      {validation.valid.slice(0, PREVIEW_ROWS).map((row) => (
                        <tr key={row.lineNumber}>
                          <td>{row.lineNumber}</td>
                          {config.columns.map((c) => {
                            const cell = (row.raw[c.key] ?? "").trim();
                            return (
                              <td key={c.key} className={c.required ? "bulk-import__strong" : undefined}>
                                {cell === "" ? "—" : cell}
                              </td>
                            );
                          })}
                        </tr>
                      ))}
                    </tbody>
                  </table>
                  {validCount > PREVIEW_ROWS && (
                    <p className="bulk-import__hint">
                      …menampilkan {PREVIEW_ROWS} pertama dari {validCount} baris valid
                    </p>
                  )}
                </div>
              )}
            </section>
          </>
        )}

        <input
          ref={inputRef}
          type="file"
          accept=".csv,text/csv"
          hidden
          data-testid="bulk-import-file"
          onChange={(e) => void onPick(e)}
        />
      </div>
    </Modal>
  );
}
