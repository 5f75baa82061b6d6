import { useRef, useState } from "react";
import { useUpsertQcLog, type QcLogType } from "@/entities/qc-log";
import { cn } from "@/shared/lib/cn";
import {
  FormActions,
  FormField,
  FormGrid,
  FormGridFull,
  Input,
  Modal,
  Select,
  Textarea,
  humanizeError,
  toast,
} from "@/shared/ui";
import {
  QC_FORM_ID,
  QC_FORM_START,
  buildQcRecord,
  freshItems,
  itemCounts,
  qcFormError,
  type QcFormItem,
  type QcFormValues,
} from "../lib/record";
import { CHECKLIST_TYPES } from "../lib/templates";

export interface QcFormModalProps {
  open: boolean;
  onClose: () => void;
}

/**
 * Stays mounted with its screen: kind, officer, signer and notes keep their last values between
 * openings; the items start all passed on every opening.
 */
export function QcFormModal({ open, onClose }: QcFormModalProps) {
  const upsert = useUpsertQcLog();
  const [values, setValues] = useState<QcFormValues>(QC_FORM_START);
  const [items, setItems] = useState<QcFormItem[]>(() => freshItems(QC_FORM_START.type));
  const [saving, setSaving] = useState(false);
  const savingRef = useRef(false);

  const [wasOpen, setWasOpen] = useState(open);
  if (open !== wasOpen) {
    setWasOpen(open);
    if (open) setItems(freshItems(values.type));
  }

  const set = <K extends keyof QcFormValues>(key: K, value: QcFormValues[K]) =>
    setValues((v) => ({ ...v, [key]: value }));

  const changeType = (type: QcLogType) => {
    set("type", type);
    setItems(freshItems(type));
  };

  const setItem = (index: number, patch: Partial<QcFormItem>) =>
    setItems((list) => list.map((item, i) => (i === index ? { ...item, ...patch } : item)));

  const counts = itemCounts(items);

  const save = async () => {
    if (savingRef.current) return;
    const refusal = qcFormError(values);
    if (refusal) {
      toast.error(refusal);
      return;
    }
    // Built once: a retried write stores the same row under the same id.
    const record = buildQcRecord(values, items, new Date());
    savingRef.current = true;
    setSaving(true);
    try {
      await upsert.mutateAsync(record);
      toast.success("Checklist tersimpan");
      onClose();
    } catch (err) {
      toast.error(humanizeError(err));
    } finally {
      savingRef.current = false;
      setSaving(false);
    }
  };

  return (
    <Modal
      open={open}
      onClose={saving ? () => undefined : onClose}
      title="Checklist QC & Higiene"
      description="Compliance harian Juknis SORVEL 2026"
      size="lg"
      footer={<FormActions onCancel={onClose} formId={QC_FORM_ID} submitting={saving} submitLabel="Simpan Checklist" />}
    >
      <form
        id={QC_FORM_ID}
        noValidate
        className="qc-form"
        onSubmit={(e) => {
          e.preventDefault();
          void save();
        }}
      >
        <FormGrid>
          <FormField label="Jenis Checklist" required>
            <Select name="type" value={values.type} onChange={(e) => changeType(e.target.value as QcLogType)}>
              {CHECKLIST_TYPES.map((t) => (
                <option key={t.type} value={t.type}>
                  {t.label}
                </option>
              ))}
            </Select>
          </FormField>
          <FormField label="Petugas (Staff ID)" required>
            <Input
              name="performedBy"
              value={values.performedBy}
              onChange={(e) => set("performedBy", e.target.value)}
              placeholder="staff-rina"
              autoComplete="off"
            />
          </FormField>
        </FormGrid>

        <div className="qc-form__items">
          <div className="qc-form__items-head">
            <h3 className="qc-form__items-title">Item Checklist</h3>
            <span className="qc-form__count qc-form__count--pass" data-testid="qc-count-passed">
              ✓ Lulus: {counts.passed}
            </span>
            <span
              className={cn("qc-form__count", counts.failed > 0 ? "qc-form__count--fail" : "qc-form__count--muted")}
              data-testid="qc-count-failed"
            >
              ✗ Gagal: {counts.failed}
            </span>
          </div>
          <ol className="qc-form__list">
            {items.map((item, i) => (
              <li key={`${values.type}-${i}`} className={cn("qc-item", !item.passed && "qc-item--failed")}>
                <div className="qc-item__row">
                  <p className="qc-item__question">
                    <span className="qc-item__no">{i + 1}.</span> {item.question}
                  </p>
                  <div role="group" aria-label={`Status item ${i + 1}: ${item.question}`} className="qc-item__toggle">
                    <button
                      type="button"
                      aria-pressed={item.passed}
                      className="qc-item__btn qc-item__btn--pass"
                      onClick={() => setItem(i, { passed: true })}
                    >
                      ✓ Lulus
                    </button>
                    <button
                      type="button"
                      aria-pressed={!item.passed}
                      className="qc-item__btn qc-item__btn--fail"
                      onClick={() => setItem(i, { passed: false })}
                    >
                      ✗ Gagal
                    </button>
                  </div>
                </div>
                {!item.passed && (
                  <Input
                    className="qc-item__note"
                    value={item.notes}
                    onChange={(e) => setItem(i, { notes: e.target.value })}
                    placeholder="Catatan tindakan korektif untuk item ini"
                    aria-label={`Catatan item ${i + 1}`}
                  />
                )}
              </li>
            ))}
          </ol>
        </div>

        <FormGrid>
          <FormGridFull>
            <FormField label="Nama Penandatangan" required hint="Nama lengkap yang validasi checklist">
              <Input
                name="signedByName"
                value={values.signedByName}
                onChange={(e) => set("signedByName", e.target.value)}
                placeholder="Rina Marlina, S.Gz"
                autoComplete="off"
              />
            </FormField>
          </FormGridFull>
          <FormGridFull>
            <FormField label="Catatan Tambahan">
              <Textarea name="notes" rows={2} value={values.notes} onChange={(e) => set("notes", e.target.value)} />
            </FormField>
          </FormGridFull>
        </FormGrid>
      </form>
    </Modal>
  );
}
