// Test-only page: mounts one interface piece per `?view=` (modal, sync, import, backup, reports, kit) on
// the real host, with the app's query cache, toasts and database start-up.
import { StrictMode, useEffect, useMemo, useState, type ReactNode } from "react";
import { createRoot } from "react-dom/client";
import { QueryClientProvider } from "@tanstack/react-query";
import { useForm } from "react-hook-form";
import { zodResolver } from "@hookform/resolvers/zod";
import { runStartup, startupOnce } from "@/app/boot/startup";
import { startupSteps } from "@/app/boot/steps";
import { queryClient } from "@/app/providers/query-client";
import { createSyncWorker } from "@/entities/audit-log";
import { BackupRestorePanel } from "@/features/backup";
import { BulkImportModal, IMPORT_CONFIGS, type BulkImportConfig } from "@/features/bulk-import";
import { SyncStatusPanel } from "@/features/sync-panel";
import { db } from "@/shared/db";
import { errorMessage } from "@/shared/lib/error-message";
import { z } from "@/shared/lib/form-schema";
import { createMockBackend } from "@/shared/lib/sync";
import { KitView } from "./kit";
import { ReportsView } from "./reports";
import {
  Button,
  Card,
  CardHeading,
  ConfirmDialog,
  FormActions,
  FormField,
  FormGrid,
  Input,
  Modal,
  ToastContainer,
  focusFirstError,
  toast,
  useDirtyClose,
  useFormDraft,
} from "@/shared/ui";
import "./harness.css";

const params = new URLSearchParams(window.location.search);

// bench/search.mjs measures the traceability search in the page through this hook.
(window as unknown as { __runSearchBench?: () => Promise<unknown> }).__runSearchBench = async () =>
  (await import("./search-bench")).runSearchBench();

// ---- modal: a create form with draft and close guard ----

const itemSchema = z.object({
  name: z.string().trim().min(1, "Nama wajib diisi"),
  qty: z
    .string()
    .trim()
    .regex(/^[1-9]\d*$/, "Jumlah harus angka bulat positif"),
});
type ItemForm = z.infer<typeof itemSchema>;
const EMPTY_ITEM: ItemForm = { name: "", qty: "" };
const FORM_ID = "harness-form";

function ItemDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const {
    register,
    handleSubmit,
    reset,
    getValues,
    setFocus,
    formState: { errors, isDirty },
  } = useForm<ItemForm>({ resolver: zodResolver(itemSchema), defaultValues: EMPTY_ITEM });

  useEffect(() => {
    if (open) reset(EMPTY_ITEM);
  }, [open, reset]);
  // Kept as changes against the empty form, so a restored draft still asks before closing.
  const clearDraft = useFormDraft<ItemForm>({
    formId: "harness",
    open,
    isEdit: false,
    watch: () => getValues(),
    reset: (values) => reset(values, { keepDefaultValues: true }),
  });
  const { wrappedClose, confirmOpen, confirmClose, confirmDiscard } = useDirtyClose({
    isDirty,
    onClose,
  });

  const save = handleSubmit((values) => {
    clearDraft();
    toast.success(`Barang "${values.name}" (${values.qty}) tersimpan`);
    onClose();
  }, focusFirstError(setFocus));

  return (
    <>
      <Modal
        open={open}
        onClose={wrappedClose}
        title="Barang Baru"
        description="Formulir uji: draft tersimpan otomatis."
        footer={<FormActions onCancel={onClose} formId={FORM_ID} />}
      >
        <form id={FORM_ID} onSubmit={(e) => void save(e)} noValidate>
          <FormGrid>
            <FormField label="Nama" required error={errors.name?.message}>
              <Input {...register("name")} error={!!errors.name} autoComplete="off" />
            </FormField>
            <FormField label="Jumlah" required error={errors.qty?.message}>
              <Input {...register("qty")} error={!!errors.qty} inputMode="numeric" />
            </FormField>
          </FormGrid>
        </form>
      </Modal>
      <ConfirmDialog
        open={confirmOpen}
        onClose={confirmClose}
        onConfirm={confirmDiscard}
        title="Tutup tanpa simpan?"
        description="Perubahan yang belum disimpan akan hilang."
        confirmLabel="Ya, Tutup"
        variant="primary"
      />
    </>
  );
}

function ModalView() {
  const [open, setOpen] = useState(false);
  return (
    <Card>
      <CardHeading title="Dialog & Notifikasi" />
      <div className="harness__row">
        <Button onClick={() => setOpen(true)}>Tambah Barang</Button>
        <Button variant="secondary" onClick={() => toast.success("Notifikasi sukses")}>
          Toast Sukses
        </Button>
        <Button variant="secondary" onClick={() => toast.error("Notifikasi gagal")}>
          Toast Gagal
        </Button>
        <Button variant="secondary" onClick={() => toast.info("Notifikasi info")}>
          Toast Info
        </Button>
      </div>
      <ItemDialog open={open} onClose={() => setOpen(false)} />
    </Card>
  );
}

// ---- sync: the queue panel with a fixed random source when asked ----

function SyncView() {
  const fixed = Number(params.get("random"));
  const worker = useMemo(() => {
    if (!params.has("random") || !Number.isFinite(fixed)) return undefined;
    return createSyncWorker({ send: createMockBackend({ random: () => fixed }).syncBatchToBackend });
  }, [fixed]);
  return <SyncStatusPanel worker={worker} />;
}

// ---- import: one opener per configuration ----

function ImportView() {
  const [index, setIndex] = useState<number | null>(null);
  return (
    <Card>
      <CardHeading title="Impor CSV" />
      <div className="harness__row">
        {IMPORT_CONFIGS.map((config, i) => (
          <Button key={config.entityLabel} variant="secondary" onClick={() => setIndex(i)}>
            Impor {config.entityLabel}
          </Button>
        ))}
      </div>
      {IMPORT_CONFIGS.map((config, i) => (
        <BulkImportModal
          key={config.entityLabel}
          open={index === i}
          onClose={() => setIndex(null)}
          config={config as BulkImportConfig<unknown>}
        />
      ))}
    </Card>
  );
}

const VIEWS: Record<string, () => ReactNode> = {
  modal: () => <ModalView />,
  sync: () => <SyncView />,
  import: () => <ImportView />,
  backup: () => <BackupRestorePanel />,
  reports: () => <ReportsView />,
  kit: () => <KitView />,
};

// ---- start-up: the database first, the app's seeding steps with `&seed=1` ----

function Harness() {
  const [state, setState] = useState<"starting" | "ready" | string>("starting");
  useEffect(() => {
    // Once per page, as the app's gate does, even when strict mode runs effects twice.
    startupOnce(() => (params.get("seed") === "1" ? runStartup(startupSteps) : db.init())).then(
      () => setState("ready"),
      (error: unknown) => setState(errorMessage(error)),
    );
  }, []);

  const view = params.get("view") ?? "";
  const render = VIEWS[view];
  let body: ReactNode;
  if (!render) body = <p className="harness__msg">Unknown view "{view}".</p>;
  else if (state === "starting") body = <p className="harness__msg">Memuat…</p>;
  else if (state !== "ready")
    body = (
      <p className="harness__msg" role="alert">
        {state}
      </p>
    );
  else body = render();

  return (
    <main className="harness" data-view={view} data-ready={state === "ready" ? "1" : "0"}>
      {body}
    </main>
  );
}

const rootElement = document.getElementById("root");
if (!rootElement) throw new Error("Root element #root not found");
createRoot(rootElement).render(
  <StrictMode>
    <QueryClientProvider client={queryClient}>
      <Harness />
      <ToastContainer />
    </QueryClientProvider>
  </StrictMode>,
);
