import { useMemo, useState } from "react";
import { ChevronLeft, ChevronRight, Pencil, Plus, Trash2, TriangleAlert } from "lucide-react";
import { fiscalMonthLabel, toFiscalMonth, useBudgetsByMonth, useDeleteBudget, type Budget } from "@/entities/budget";
import { useExpensesBetween, type Transaction } from "@/entities/transaction";
import { cn } from "@/shared/lib/cn";
import { formatRupiah } from "@/shared/lib/format";
import { roundHalfUp } from "@/shared/lib/round";
import {
  Button,
  Card,
  DataTable,
  ErrorCard,
  ListCard,
  ListSkeleton,
  Pill,
  RowAction,
  RowActions,
  RowActionsHead,
  useConfirmDelete,
} from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { BudgetFormModal } from "./BudgetFormModal";
import {
  blankBudget,
  budgetForecast,
  budgetRows,
  budgetSubtitle,
  budgetTotals,
  monthBounds,
  parseFiscalMonth,
  shiftFiscalMonth,
  type BudgetRow,
} from "./model";
import "./budget.css";

const NO_TXNS: Transaction[] = [];
const NO_BUDGETS: Budget[] = [];

export default function BudgetPage() {
  const [month, setMonth] = useState(() => toFiscalMonth(new Date()));
  const budgetsQ = useBudgetsByMonth(month);
  // Only the month's expenses are read: the book may hold years of transactions.
  const bounds = monthBounds(month);
  const txnsQ = useExpensesBetween(bounds.start, bounds.end);
  const budgets = budgetsQ.data ?? NO_BUDGETS;
  const txns = txnsQ.data ?? NO_TXNS;
  const loading = budgetsQ.isPending || txnsQ.isPending;
  const error = budgetsQ.error ?? txnsQ.error;

  const rows = useMemo(() => budgetRows(budgets, txns, month), [budgets, txns, month]);
  const totals = budgetTotals(rows);
  const now = new Date();
  const forecast = budgetForecast(totals, month, now);
  const label = fiscalMonthLabel(month);

  const [dialog, setDialog] = useState<{ open: boolean; budget?: Budget }>({ open: false });
  const remove = useDeleteBudget();
  const removal = useConfirmDelete<{ label: string; budget: Budget }>({
    remove: ({ budget }) => remove.mutateAsync(budget.id),
    title: ({ label }) => `Hapus budget ${label}?`,
    description: "Limit budget akan dihapus. Actual spending tetap tercatat di transactions.",
    deleted: ({ label }) => `Budget ${label} dihapus.`,
  });

  const actions = useMemo(
    () => (
      <Button
        leftIcon={<Plus size={14} aria-hidden="true" />}
        title="Set limit budget untuk kategori bulan ini"
        onClick={() => setDialog({ open: true })}
      >
        Tambah Anggaran
      </Button>
    ),
    [setDialog],
  );

  const overTotal = totals.limit > 0 && totals.actual > totals.limit;
  return (
    <Screen
      title={`Anggaran ${label}`}
      subtitle={loading ? "Memuat anggaran…" : budgetSubtitle(budgets.length, totals, formatRupiah)}
      breadcrumb={["Insight", "Keuangan", "Anggaran"]}
      actions={actions}
    >
      <div className="bgt-page">
        <Card className="bgt-period">
          <div className="bgt-period__nav">
            <span className="bgt-period__label">Periode:</span>
            <Button
              variant="secondary"
              size="icon"
              aria-label="Bulan sebelumnya"
              title="Bulan sebelumnya"
              onClick={() => setMonth((m) => shiftFiscalMonth(m, -1))}
            >
              <ChevronLeft size={14} aria-hidden="true" />
            </Button>
            <MonthField value={month} onChange={setMonth} />
            <Button
              variant="secondary"
              size="icon"
              aria-label="Bulan berikutnya"
              title="Bulan berikutnya"
              onClick={() => setMonth((m) => shiftFiscalMonth(m, 1))}
            >
              <ChevronRight size={14} aria-hidden="true" />
            </Button>
            <Button variant="ghost" onClick={() => setMonth(toFiscalMonth(new Date()))}>
              Hari ini
            </Button>
          </div>
          <div className="bgt-period__pills" data-testid="budget-pills">
            <Pill tone="gray">Limit {formatRupiah(totals.limit)}</Pill>
            <Pill tone={overTotal ? "red" : "green"}>Actual {formatRupiah(totals.actual)}</Pill>
            {totals.variance >= 0 ? (
              <Pill tone="blue">Sisa {formatRupiah(Math.abs(totals.variance))}</Pill>
            ) : (
              <Pill tone="red">Over {formatRupiah(Math.abs(totals.variance))}</Pill>
            )}
            {forecast.shown && (
              <Pill tone={forecast.over ? "red" : "amber"}>Forecast {formatRupiah(forecast.value)}</Pill>
            )}
          </div>
        </Card>

        {error ? <ErrorCard title="Gagal memuat anggaran" error={error} page /> : null}

        <ListCard
          title={`Per Kategori · ${label}`}
          tools={<Pill tone="stone">{roundHalfUp(totals.utilisation)}% terpakai</Pill>}
          footer={
            <p className="bgt-footnote">
              Actual dijumlah dari transaksi EXPENSE dengan kategori dan bulan yang sama. Forecast bulan berjalan =
              rata-rata pengeluaran harian × jumlah hari dalam bulan.
            </p>
          }
          frame={{
            loading,
            // Told by the card above; the table still lists every category, as it always does.
            error,
            errorAbove: "empty",
            total: rows.length,
            shown: rows.length,
            skeleton: <ListSkeleton rows={9} />,
          }}
        >
          <DataTable className="bgt-table">
            <thead>
              <tr>
                <th>Kategori</th>
                <th className="num">Limit</th>
                <th className="num">Actual</th>
                <th className="num">Variance</th>
                <th>Utilisasi</th>
                <RowActionsHead />
              </tr>
            </thead>
            <tbody>
              {rows.map((row) => (
                <BudgetTableRow
                  key={row.category}
                  row={row}
                  onEdit={() => setDialog({ open: true, budget: row.budget ?? blankBudget(row.category, month) })}
                  onDelete={() => row.budget && removal.ask({ label: row.label, budget: row.budget })}
                />
              ))}
            </tbody>
          </DataTable>
        </ListCard>
      </div>

      <BudgetFormModal
        open={dialog.open}
        initialData={dialog.budget}
        defaultFiscalMonth={month}
        onClose={() => setDialog((d) => ({ ...d, open: false }))}
      />
      {removal.dialog}
    </Screen>
  );
}

function BudgetTableRow({ row, onEdit, onDelete }: { row: BudgetRow; onEdit: () => void; onDelete: () => void }) {
  const hasLimit = row.limit > 0;
  const state = row.overspent ? "over" : row.warning ? "warn" : "ok";
  return (
    <tr data-category={row.category} data-state={hasLimit ? state : "none"}>
      <td>
        <div className="bgt-cat">
          <Pill tone={row.tone}>{row.code}</Pill>
          <strong>{row.label}</strong>
        </div>
      </td>
      <td className="num" data-cell="limit">
        {hasLimit ? formatRupiah(row.limit) : "—"}
      </td>
      <td className="num" data-cell="actual">
        {formatRupiah(row.actual)}
      </td>
      <td className={cn("num", hasLimit && (row.variance >= 0 ? "bgt-pos" : "bgt-neg"))} data-cell="variance">
        {!hasLimit ? "—" : row.variance >= 0 ? `+${formatRupiah(row.variance)}` : formatRupiah(Math.abs(row.variance))}
      </td>
      <td data-cell="utilisation">
        {row.utilisation === null ? (
          <span className="bgt-none">Belum di-budget</span>
        ) : (
          <div className="bgt-util">
            <div className="bgt-bar" aria-hidden="true">
              <div
                className={cn("bgt-bar__fill", `bgt-bar__fill--${state}`)}
                style={{ width: `${row.utilisation}%` }}
              />
            </div>
            <span className="num bgt-util__pct">{roundHalfUp(row.utilisation)}%</span>
            {row.overspent && (
              <span className="bgt-over" title="Over budget" aria-label="Over budget">
                <TriangleAlert size={14} aria-hidden="true" />
              </span>
            )}
          </div>
        )}
      </td>
      <RowActions>
        <Button variant="ghost" size="sm" leftIcon={<Pencil size={12} aria-hidden="true" />} onClick={onEdit}>
          {row.budget ? "Edit" : "Set Limit"}
        </Button>
        {row.budget && (
          <RowAction danger label="Hapus budget" icon={<Trash2 size={14} aria-hidden="true" />} onClick={onDelete} />
        )}
      </RowActions>
    </tr>
  );
}

/**
 * The month field. Where the web view has no month picker it is a text field, so a half-typed
 * month stays as typed and only a whole YYYY-MM moves the screen; clearing it keeps the month.
 */
function MonthField({ value, onChange }: { value: string; onChange: (month: string) => void }) {
  const [text, setText] = useState(value);
  const [shown, setShown] = useState(value);
  if (shown !== value) {
    setShown(value);
    setText(value);
  }
  return (
    <input
      type="month"
      className="ui-control bgt-month"
      aria-label="Pilih bulan fiskal"
      title="Pilih bulan fiskal"
      value={text}
      onChange={(e) => {
        setText(e.target.value);
        if (parseFiscalMonth(e.target.value)) onChange(e.target.value.trim());
      }}
      onBlur={() => setText(value)}
    />
  );
}
