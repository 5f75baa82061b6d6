// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { z } from "@/shared/lib/form-schema";
import { humanizeError } from "@/shared/lib/humanize-error";
import { useToastStore } from "../toast";
import { FormField, Input } from "../Form";
import { FormDialog } from "./FormDialog";
import { useRecordForm, type RecordFormOptions } from "./useRecordForm";

const schema = z.object({
  id: z.string(),
  name: z.string().min(1, "Wajib diisi"),
  city: z.string(),
});
type Values = z.infer<typeof schema>;
const KEY = "sorvel-draft-test-form";

let idCount = 0;
const fresh = (): Values => ({ id: `T-${++idCount}`, name: "", city: "Aceh" });

type Extra = Partial<Pick<RecordFormOptions<Values>, "save" | "failed" | "onInvalid" | "draft">>;

function Dialog({ extra, onClose, isEdit = false }: { extra: Extra; onClose: () => void; isEdit?: boolean }) {
  const [open, setOpen] = useState(true);
  const close = () => {
    setOpen(false);
    onClose();
  };
  const form = useRecordForm<Values>({
    formId: "test-form",
    open,
    onClose: close,
    isEdit,
    schema,
    defaults: fresh,
    draft: true,
    save: async () => undefined,
    saved: (v) => `${v.name} disimpan`,
    ...extra,
  });
  return (
    <>
      <button onClick={() => setOpen(true)}>Buka</button>
      <FormDialog form={form} title="Uji">
        <input aria-label="Nama" {...form.register("name")} />
        <input aria-label="Kota" {...form.register("city")} />
      </FormDialog>
    </>
  );
}

const toasts = () => useToastStore.getState().toasts.map((t) => [t.variant, t.message]);
const dialogOpen = () => screen.queryByRole("dialog", { name: "Uji" }) !== null;

function mount(extra: Extra = {}, isEdit = false) {
  const onClose = vi.fn();
  render(<Dialog extra={extra} onClose={onClose} isEdit={isEdit} />);
  return onClose;
}

async function typeName(text: string) {
  await act(async () => {
    fireEvent.input(screen.getByLabelText("Nama"), { target: { value: text } });
  });
}

async function submit() {
  await act(async () => {
    fireEvent.click(screen.getByRole("button", { name: "Simpan" }));
  });
}

beforeEach(() => {
  localStorage.clear();
  useToastStore.setState({ toasts: [], hosts: [] });
});
afterEach(cleanup);

describe("useRecordForm with FormDialog", () => {
  it("saves: success toast, draft cleared, closed", async () => {
    localStorage.setItem(KEY, JSON.stringify({ name: "Lama" }));
    const save = vi.fn(async () => undefined);
    const onClose = mount({ save });
    await typeName("SDN 1");
    await submit();
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
    expect(save).toHaveBeenCalledWith(expect.objectContaining({ name: "SDN 1", city: "Aceh" }));
    expect(toasts()).toEqual([["success", "SDN 1 disimpan"]]);
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it.each([
    ["a refusal shows its own text", { save: async () => "ID sudah dipakai" }, "ID sudah dipakai"],
    [
      "a failure shows humanizeError's text",
      {
        save: async () => {
          throw new Error("UNIQUE constraint failed: schools.id");
        },
      },
      humanizeError(new Error("UNIQUE constraint failed: schools.id")),
    ],
    [
      "a failure shows the dialog's own text",
      {
        save: async () => {
          throw new Error("boom");
        },
        failed: (err: unknown) => `Gagal. ${(err as Error).message}`,
      },
      "Gagal. boom",
    ],
  ])("%s and keeps the form open", async (_, extra, message) => {
    const onClose = mount(extra as Extra);
    await typeName("SDN 1");
    await submit();
    await waitFor(() => expect(toasts()).toEqual([["error", message]]));
    expect(onClose).not.toHaveBeenCalled();
    expect(dialogOpen()).toBe(true);
    expect(screen.getByRole("button", { name: "Simpan" })).not.toHaveProperty("disabled", true);
  });

  it("an invalid submit toasts and focuses the first invalid field, or hands the errors on", async () => {
    mount();
    await submit();
    await waitFor(() => expect(toasts()).toEqual([["error", 'Periksa input "name": Wajib diisi']]));
    expect(document.activeElement).toBe(screen.getByLabelText("Nama"));
    cleanup();

    useToastStore.setState({ toasts: [], hosts: [] });
    const onInvalid = vi.fn();
    const save = vi.fn();
    mount({ onInvalid, save });
    await submit();
    await waitFor(() => expect(onInvalid).toHaveBeenCalledTimes(1));
    expect(Object.keys(onInvalid.mock.calls[0][0])).toEqual(["name"]);
    expect(save).not.toHaveBeenCalled();
    expect(toasts()).toEqual([]);
  });

  it("a stored draft replaces the starting values; fields it lacks keep them; it counts as a change", async () => {
    localStorage.setItem(KEY, JSON.stringify({ name: "Draf" }));
    mount();
    await waitFor(() => expect(screen.getByLabelText("Nama")).toHaveProperty("value", "Draf"));
    expect(screen.getByLabelText("Kota")).toHaveProperty("value", "Aceh");
    fireEvent.keyDown(document, { key: "Escape" });
    await screen.findByText("Tutup tanpa simpan?");
  });

  it("without `draft` nothing is restored or cleared, and an edit form ignores drafts", async () => {
    localStorage.setItem(KEY, JSON.stringify({ name: "Draf" }));
    const onClose = mount({ draft: false });
    await typeName("SDN 2");
    await submit();
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
    expect(localStorage.getItem(KEY)).not.toBeNull();
    cleanup();

    mount({}, true);
    expect(screen.getByLabelText("Nama")).toHaveProperty("value", "");
  });

  it("asks before closing with changes; Batal closes at once; each opening starts afresh", async () => {
    const onClose = mount({ draft: false });
    fireEvent.keyDown(document, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);

    fireEvent.click(screen.getByRole("button", { name: "Buka" }));
    await typeName("SDN 3");
    fireEvent.keyDown(document, { key: "Escape" });
    await screen.findByText("Tutup tanpa simpan?");
    fireEvent.click(screen.getByRole("button", { name: "Ya, Tutup" }));
    expect(onClose).toHaveBeenCalledTimes(2);

    fireEvent.click(screen.getByRole("button", { name: "Buka" }));
    await waitFor(() => expect(screen.getByLabelText("Nama")).toHaveProperty("value", ""));
    await typeName("SDN 4");
    fireEvent.click(screen.getByRole("button", { name: "Batal" }));
    expect(onClose).toHaveBeenCalledTimes(3);
  });

  it("cannot be closed while it saves", async () => {
    let finish: () => void = () => undefined;
    const save = () => new Promise<undefined>((resolve) => (finish = () => resolve(undefined)));
    const onClose = mount({ save, draft: false });
    await typeName("SDN 5");
    await submit();
    await screen.findByRole("button", { name: "Menyimpan…" });
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByText("Tutup tanpa simpan?")).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    await act(async () => finish());
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
  });
});

// Schema order code, qty; `note` is valid from the start.
const orderSchema = z.object({
  code: z.string().min(1, "Kode wajib"),
  qty: z.string().min(1, "Isi jumlah"),
  note: z.string(),
});
type Order = z.infer<typeof orderSchema>;
type Name = keyof Order;

/** Draws `drawn` in that order; `early` is registered before the rest, as a field with its own onChange is. */
function OrderForm({ drawn, early, onInvalid }: { drawn: Name[]; early?: Name; onInvalid?: Extra["onInvalid"] }) {
  const form = useRecordForm<Order>({
    formId: "order-form",
    open: true,
    onClose: () => undefined,
    isEdit: false,
    schema: orderSchema,
    defaults: () => ({ code: "", qty: "", note: "siap" }),
    save: async () => undefined,
    saved: "Tersimpan",
    onInvalid: onInvalid as RecordFormOptions<Order>["onInvalid"],
  });
  const { errors } = form.formState;
  const registeredEarly = early ? form.register(early) : undefined;
  return (
    <FormDialog form={form} title="Pesanan">
      {drawn.map((name) => (
        <FormField key={name} label={name} error={errors[name]?.message}>
          <Input
            aria-label={name}
            error={!!errors[name]}
            {...(name === early ? registeredEarly : form.register(name))}
          />
        </FormField>
      ))}
    </FormDialog>
  );
}

describe("an invalid save names and focuses the first invalid field on screen", () => {
  it.each<[string, Name[], Name | undefined, Name]>([
    ["drawn in another order than the schema's", ["qty", "code", "note"], undefined, "qty"],
    ["registered in another order than drawn (the stock form's ingredient)", ["code", "qty", "note"], "qty", "code"],
    ["both at once", ["note", "qty", "code"], "code", "qty"],
    ["a field with no control on screen comes after the drawn ones", ["note", "qty"], undefined, "qty"],
  ])("%s", async (_, drawn, early, first) => {
    render(<OrderForm drawn={drawn} early={early} />);
    await submit();
    const message = first === "code" ? "Kode wajib" : "Isi jumlah";
    await waitFor(() => expect(toasts()).toEqual([["error", `Periksa input "${first}": ${message}`]]));
    expect(document.activeElement).toBe(screen.getByLabelText(first));
  });

  it("hands a dialog's own handler the errors in screen order", async () => {
    const onInvalid = vi.fn();
    render(<OrderForm drawn={["qty", "note", "code"]} early="code" onInvalid={onInvalid} />);
    await submit();
    await waitFor(() => expect(onInvalid).toHaveBeenCalledTimes(1));
    expect(Object.keys(onInvalid.mock.calls[0][0])).toEqual(["qty", "code"]);
    expect(document.activeElement).not.toBe(screen.getByLabelText("code"));
  });
});

describe("leaving a field checks that field alone", () => {
  const shown = (message: string) => screen.queryByText(message) !== null;
  const invalid = (name: Name) => screen.getByLabelText(name).getAttribute("aria-invalid");

  async function leave(name: Name, value?: string) {
    const field = screen.getByLabelText(name);
    await act(async () => {
      field.focus();
      if (value !== undefined) fireEvent.input(field, { target: { value } });
      field.blur();
    });
  }

  it("before any save: a field left empty shows its error, a field not visited shows none", async () => {
    render(<OrderForm drawn={["code", "qty", "note"]} />);
    await leave("code");
    await waitFor(() => expect(shown("Kode wajib")).toBe(true));
    expect(invalid("code")).toBe("true");
    expect(shown("Isi jumlah")).toBe(false);
    expect(invalid("qty")).toBeNull();
  });

  it("after an invalid save: a field fixed and left loses its error; one not visited keeps its own", async () => {
    render(<OrderForm drawn={["code", "qty", "note"]} />);
    await submit();
    await waitFor(() => expect([shown("Kode wajib"), shown("Isi jumlah")]).toEqual([true, true]));

    await leave("code", "K-1");
    await waitFor(() => expect(shown("Kode wajib")).toBe(false));
    expect(invalid("code")).toBeNull();
    expect(shown("Isi jumlah")).toBe(true);
    expect(invalid("qty")).toBe("true");

    await leave("qty", "3");
    await waitFor(() => expect(shown("Isi jumlah")).toBe(false));
    expect(invalid("qty")).toBeNull();
  });
});
