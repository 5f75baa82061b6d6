import { useMemo, useState } from "react";
import { Copy, Plus } from "lucide-react";
import { useBulkUpsertMenus, useMenusWithRecipe, type DailyMenu } from "@/entities/daily-menu";
import { weekStartOf } from "@/shared/lib/local-date";
import { Button, ConfirmDialog, toast } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { MenuCalendar } from "./MenuCalendar";
import { MenuFormModal } from "./MenuFormModal";
import { RecipeRail } from "./RecipeRail";
import { copiedMenus, figureCells, headerSubtitle, lastWeekMenus, menusBetween, weekFigures } from "./model";
import "./menu-planning.css";
import { errorMessage } from "@/shared/lib/error-message";

type FormState = { open: false } | { open: true; menu?: DailyMenu; date?: Date };

export default function MenuPlanningPage() {
  const query = useMenusWithRecipe();
  const bulk = useBulkUpsertMenus();
  const [form, setForm] = useState<FormState>({ open: false });
  const [copyOpen, setCopyOpen] = useState(false);

  const now = new Date();
  const monday = weekStartOf(now);
  const mondayTime = monday.getTime();
  const rows = query.data;
  const thisWeek = useMemo(() => menusBetween(rows ?? [], new Date(mondayTime), 7), [rows, mondayTime]);
  const lastWeek = useMemo(() => lastWeekMenus(rows ?? [], new Date(mondayTime)), [rows, mondayTime]);
  const figures = weekFigures(thisWeek);
  const n = lastWeek.length;

  const copy = async () => {
    // Ids and times are fixed before the write, so a retried write repeats the same rows.
    const copies = copiedMenus(
      lastWeek.map((r) => r.menu),
      new Date(),
    );
    try {
      await bulk.mutateAsync(copies);
      toast.success(`${copies.length} menu disalin dari minggu lalu — semua status DRAFT`);
    } catch (err) {
      toast.error(`Gagal salin. Coba lagi. (${errorMessage(err)})`);
    }
  };

  return (
    <Screen
      title="Perencanaan Menu"
      breadcrumb={["Operasional", "Perencanaan Menu"]}
      subtitle={headerSubtitle(figures)}
      actions={
        <>
          <Button
            variant="secondary"
            leftIcon={<Copy size={14} />}
            disabled={n === 0}
            title={n === 0 ? "Tidak ada menu minggu lalu untuk disalin" : `Salin ${n} menu minggu lalu ke minggu ini`}
            onClick={() => setCopyOpen(true)}
          >
            {n === 0 ? "Belum ada menu minggu lalu untuk disalin" : `Salin ${n} menu dari minggu lalu`}
          </Button>
          <Button leftIcon={<Plus size={14} />} onClick={() => setForm({ open: true, date: new Date() })}>
            Tambah Menu
          </Button>
        </>
      }
    >
      <div className="menu-page">
        <div className="menu-figures" data-testid="week-figures">
          {figureCells(figures).map((cell) => (
            <div key={cell.label} className="menu-figures__cell" data-figure={cell.label}>
              <p className="menu-figures__label">{cell.label}</p>
              <p
                className={cell.good ? "menu-figures__value menu-figures__value--good num" : "menu-figures__value num"}
              >
                {cell.value}
                {cell.unit && <span className="menu-figures__unit">{cell.unit}</span>}
              </p>
            </div>
          ))}
        </div>
        <div className="menu-page__main">
          <MenuCalendar
            onAddDate={(date) => setForm({ open: true, date })}
            onEditMenu={(menu) => setForm({ open: true, menu })}
          />
          <RecipeRail />
        </div>
      </div>
      <MenuFormModal
        open={form.open}
        onClose={() => setForm({ open: false })}
        initialData={form.open ? form.menu : undefined}
        defaultDate={form.open ? form.date : undefined}
      />
      <ConfirmDialog
        open={copyOpen}
        onClose={() => setCopyOpen(false)}
        onConfirm={copy}
        variant="primary"
        title="Salin menu minggu lalu?"
        description={`${n} menu dari minggu lalu akan disalin ke minggu ini (tanggal +7 hari). Status di-set DRAFT supaya bisa di-review/edit dulu sebelum aktif.`}
        confirmLabel={`Salin ${n} menu`}
        busyLabel="Menyalin…"
      >
        {figures.count > 0 && (
          <p className="menu-copy__note">
            Catatan: minggu ini sudah punya {figures.count} menu — clone tidak overwrite, akan jadi entry tambahan.
          </p>
        )}
      </ConfirmDialog>
    </Screen>
  );
}
