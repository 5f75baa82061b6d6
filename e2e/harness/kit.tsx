// Test-only page: every kit piece at once, so both themes can be looked at side by side.
import { useState } from "react";
import { Check, Package, Plus, Search, Trash2, Wallet } from "lucide-react";
import {
  BulkActionBar,
  Button,
  Card,
  CardHeading,
  ChipGroup,
  DataTable,
  EmptyState,
  FormField,
  FormGrid,
  Input,
  KpiCard,
  ListFrame,
  Modal,
  Pill,
  SearchInput,
  Select,
  Skeleton,
  StatusStrip,
  Textarea,
  toast,
  type ButtonSize,
  type ButtonVariant,
  type PillTone,
} from "@/shared/ui";

const VARIANTS: ButtonVariant[] = ["primary", "secondary", "dark", "ghost", "danger-ghost"];
const SIZES: ButtonSize[] = ["sm", "md", "icon"];
const TONES: PillTone[] = ["green", "amber", "red", "blue", "gray", "stone"];

export function KitView() {
  const [chip, setChip] = useState<"all" | "fav" | "off">("all");
  const [search, setSearch] = useState("ayam");
  const [open, setOpen] = useState(false);
  return (
    <>
      <Card>
        <CardHeading title="Tombol" />
        {SIZES.map((size) => (
          <div className="harness__row" key={size} data-kit="buttons">
            {VARIANTS.map((variant) => (
              <Button
                key={variant}
                variant={variant}
                size={size}
                leftIcon={size === "icon" ? undefined : <Plus size={14} />}
              >
                {size === "icon" ? <Trash2 size={14} aria-label={variant} /> : `${variant} ${size}`}
              </Button>
            ))}
            <Button size={size} disabled>
              {size === "icon" ? <Check size={14} aria-label="disabled" /> : "disabled"}
            </Button>
            {size !== "icon" && (
              <Button size={size} variant="secondary" loading>
                loading
              </Button>
            )}
          </div>
        ))}
      </Card>

      <Card>
        <CardHeading title="Form">
          <Pill tone="stone">4 field</Pill>
        </CardHeading>
        <FormGrid>
          <FormField label="Nama" required>
            <Input defaultValue="Dapur Umum" />
          </FormField>
          <FormField label="Kapasitas" error="Minimal 1 porsi">
            <Input defaultValue="0" aria-invalid="true" />
          </FormField>
          <FormField label="Status" hint="Pilih satu">
            <Select defaultValue="A">
              <option value="A">Aktif</option>
              <option value="B">Nonaktif</option>
            </Select>
          </FormField>
          <FormField label="Tidak aktif">
            <Input disabled defaultValue="read only" />
          </FormField>
          <FormField label="Catatan">
            <Textarea defaultValue="Catatan panjang" />
          </FormField>
        </FormGrid>
      </Card>

      <Card>
        <CardHeading title="Pill, chip, cari" />
        <div className="harness__row">
          {TONES.map((tone) => (
            <Pill key={tone} tone={tone}>
              {tone}
            </Pill>
          ))}
        </div>
        <div className="harness__row">
          <ChipGroup
            label="Filter"
            value={chip}
            onChange={setChip}
            options={[
              { key: "all", label: "Semua · 12" },
              { key: "fav", label: "Favorit · 3" },
              { key: "off", label: "Mati", disabled: true },
            ]}
          />
          <SearchInput value={search} onChange={setSearch} placeholder="Cari…" />
        </div>
      </Card>

      <div className="harness__grid">
        <KpiCard
          icon={<Package size={18} />}
          tone="green"
          label="Total Batch"
          value="12"
          unit="batch"
          trend={{ dir: "up", value: "+3" }}
          progress={60}
          progressLabel="60% target"
        />
        <KpiCard
          icon={<Wallet size={18} />}
          tone="blue"
          label="Nilai"
          value="4.2"
          unit="jt Rp"
          trend={{ dir: "down", value: "-1" }}
          sub="4.200.000 rupiah"
        />
      </div>
      <StatusStrip
        date="Jumat, 8 Mei 2026"
        items={[
          { dot: "green", label: "CCP", value: "5/5" },
          { dot: "amber", label: "Stok", value: "3 menipis" },
          { dot: "red", label: "Insiden", value: "1 terbuka" },
          { dot: "blue", label: "Distribusi", value: "4 jalan" },
          { dot: "gray", label: "Sync", value: "—" },
        ]}
      />

      <Card padding="none">
        <CardHeading title="Tabel" />
        <DataTable aria-label="Contoh tabel">
          <thead>
            <tr>
              <th>Bahan</th>
              <th>Stok</th>
              <th>Status</th>
            </tr>
          </thead>
          <tbody>
            {["Beras", "Ayam", "Bayam"].map((name, i) => (
              <tr key={name} className={i === 1 ? "is-selected" : undefined}>
                <td>{name}</td>
                <td className="num">{(i + 1) * 12} kg</td>
                <td>
                  <Pill tone={TONES[i]}>{TONES[i]}</Pill>
                </td>
              </tr>
            ))}
          </tbody>
        </DataTable>
      </Card>

      <div className="harness__grid">
        <Card padding="none">
          <ListFrame
            loading
            error={undefined}
            errorTitle=""
            total={0}
            shown={0}
            empty={{ title: "" }}
            noMatch={{ title: "" }}
          >
            {null}
          </ListFrame>
        </Card>
        <Card padding="none">
          <ListFrame
            loading={false}
            error={new Error("disk I/O error")}
            errorTitle="Gagal memuat stok"
            total={0}
            shown={0}
            empty={{ title: "" }}
            noMatch={{ title: "" }}
          >
            {null}
          </ListFrame>
        </Card>
        <Card>
          <EmptyState
            icon={<Package size={22} />}
            title="Belum ada data"
            description="Tambah yang pertama."
            action={<Button>Tambah</Button>}
          />
        </Card>
        <Card variant="soft">
          <EmptyState variant="compact" icon={<Search size={20} />} title="Tidak ada hasil" />
          <Skeleton height={14} />
        </Card>
      </div>

      <div className="harness__row">
        <Button variant="secondary" onClick={() => setOpen(true)}>
          Buka dialog
        </Button>
        <Button
          variant="secondary"
          onClick={() => {
            toast.success("Tersimpan");
            toast.error("Gagal menyimpan");
            toast.info("Info saja");
          }}
        >
          Toast
        </Button>
      </div>
      <BulkActionBar count={2} onClear={() => {}} label="batch dipilih">
        <Button variant="danger-ghost" leftIcon={<Trash2 size={14} />}>
          Hapus
        </Button>
      </BulkActionBar>
      <Modal
        open={open}
        onClose={() => setOpen(false)}
        title="Dialog contoh"
        description="Isi dan tutup."
        footer={
          <>
            <Button variant="secondary" onClick={() => setOpen(false)}>
              Batal
            </Button>
            <Button>Simpan</Button>
          </>
        }
      >
        <FormField label="Nama">
          <Input defaultValue="Isi" />
        </FormField>
      </Modal>
    </>
  );
}
