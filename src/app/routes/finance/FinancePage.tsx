import { useMemo, useState } from "react";
import { ArrowDownRight, ArrowUpRight, Leaf, Pencil, Plus, Scale, Smartphone, Trash2, Wallet } from "lucide-react";
import { CATEGORY_LABEL, useDeleteTransaction, useTransactions, type Transaction } from "@/entities/transaction";
import { TransactionFormModal } from "@/features/transaction-form";
import { cn } from "@/shared/lib/cn";
import {
  Button,
  DataTable,
  ErrorCard,
  KpiCard,
  ListCard,
  Pill,
  RowAction,
  RowActions,
  RowActionsHead,
  useConfirmDelete,
} from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { financeSubtitle, financeTiles, financeTotals, txnCells } from "./model";
import "./finance.css";
import { errorMessage } from "@/shared/lib/error-message";

const NO_ROWS: Transaction[] = [];
const txnKey = (t: Transaction) => t.id;

export default function FinancePage() {
  const q = useTransactions();
  const txns = q.data ?? NO_ROWS;
  const totals = useMemo(() => financeTotals(txns), [txns]);
  const tiles = financeTiles(totals);
  const remove = useDeleteTransaction();
  const removal = useConfirmDelete<Transaction>({
    remove: (txn) => remove.mutateAsync(txn.id),
    title: "Hapus Transaksi",
    description: (txn) => `Yakin hapus ${txn.description}? Catatan keuangan akan permanen hilang.`,
    confirmLabel: "Ya, Hapus",
    deleted: () => "Transaksi dihapus",
    failed: (err) => `Gagal hapus: ${errorMessage(err)}`,
  });

  const [form, setForm] = useState<{ open: boolean; txn?: Transaction }>({ open: false });

  const actions = useMemo(
    () => (
      <Button leftIcon={<Plus size={14} aria-hidden="true" />} onClick={() => setForm({ open: true })}>
        Catat Transaksi
      </Button>
    ),
    [],
  );

  return (
    <Screen
      title="Keuangan SPPG"
      subtitle={q.isPending ? "Memuat data transaksi…" : financeSubtitle(totals)}
      breadcrumb={["Insight", "Keuangan"]}
      actions={actions}
    >
      <div className="fin-page">
        {q.error && <ErrorCard title="Gagal memuat data" error={q.error} page />}
        <div className="ui-kpi-grid">
          <KpiCard
            icon={<ArrowUpRight size={18} />}
            tone="blue"
            label="Total Pemasukan"
            value={tiles.income.value}
            unit="jt Rp"
            sub={tiles.income.sub}
          />
          <KpiCard
            icon={<ArrowDownRight size={18} />}
            tone="red"
            label="Total Pengeluaran"
            value={tiles.expense.value}
            unit="jt Rp"
            sub={tiles.expense.sub}
            progress={tiles.expense.progress}
            className="fin-kpi--expense"
          />
          <KpiCard
            icon={<Scale size={18} />}
            tone={tiles.net.good ? "green" : "red"}
            label="Saldo Bersih"
            value={tiles.net.value}
            unit="jt Rp"
            sub={<span className={tiles.net.good ? "fin-good" : "fin-bad"}>{tiles.net.sub}</span>}
          />
          <KpiCard
            icon={<Smartphone size={18} />}
            tone={tiles.cashless.good ? "green" : "amber"}
            label="Rasio Cashless"
            value={tiles.cashless.value}
            sub={<span className={tiles.cashless.good ? "fin-good" : "fin-warn"}>{tiles.cashless.sub}</span>}
          />
        </div>

        <ListCard
          title="Buku Kas · Transaksi Terbaru"
          tools={<Pill tone="stone">{txns.length}</Pill>}
          frame={{
            loading: q.isPending,
            // Told by the card above the tiles; the book then keeps only its bar.
            error: q.error,
            errorAbove: "bar",
            total: txns.length,
            shown: txns.length,
            empty: {
              icon: <Wallet size={22} />,
              title: "Belum ada transaksi",
              description: "Catat pemasukan dari BGN dan pengeluaran operasional untuk mulai laporan keuangan.",
              action: <Button onClick={() => setForm({ open: true })}>Catat Transaksi Pertama</Button>,
            },
          }}
        >
          <DataTable
            className="fin-table"
            aria-label="Buku kas"
            estimateRowHeight={45}
            head={
              <tr>
                <th>Tanggal</th>
                <th>Deskripsi</th>
                <th>Kategori</th>
                <th>Metode</th>
                <th className="num">Jumlah</th>
                <RowActionsHead />
              </tr>
            }
            rows={txns}
            rowKey={txnKey}
            renderRow={(t) => (
              <TxnRow txn={t} onEdit={() => setForm({ open: true, txn: t })} onDelete={() => removal.ask(t)} />
            )}
          />
        </ListCard>
      </div>

      <TransactionFormModal
        open={form.open}
        initialData={form.txn}
        onClose={() => setForm((f) => ({ ...f, open: false }))}
      />
      {removal.dialog}
    </Screen>
  );
}

function TxnRow({ txn, onEdit, onDelete }: { txn: Transaction; onEdit: () => void; onDelete: () => void }) {
  const cells = txnCells(txn);
  return (
    <tr data-txn-id={txn.id}>
      <td className="fin-date">{cells.date}</td>
      <td>
        <div className="fin-desc">{txn.description}</div>
        {cells.umkm && (
          <Pill tone="green" className="fin-umkm">
            <Leaf size={10} aria-hidden="true" />
            UMKM
          </Pill>
        )}
      </td>
      <td>
        <Pill tone="gray">{CATEGORY_LABEL[txn.category] ?? txn.category}</Pill>
      </td>
      <td>
        {cells.method ? <Pill tone={cells.method.tone}>{cells.method.text}</Pill> : <span className="fin-none">—</span>}
      </td>
      <td className={cn("num fin-amount", cells.income && "fin-amount--income")}>{cells.amount}</td>
      <RowActions>
        <RowAction
          label={`Edit ${txn.description}`}
          title="Edit"
          icon={<Pencil size={14} aria-hidden="true" />}
          onClick={onEdit}
        />
        <RowAction
          danger
          label={`Hapus ${txn.description}`}
          title="Hapus"
          icon={<Trash2 size={14} aria-hidden="true" />}
          onClick={onDelete}
        />
      </RowActions>
    </tr>
  );
}
