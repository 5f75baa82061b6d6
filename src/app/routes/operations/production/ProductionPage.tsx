import { useState } from "react";
import { Link } from "@tanstack/react-router";
import { ChefHat, ChevronRight, Clock, Flame, Layers, Loader2, Pencil, Wallet } from "lucide-react";
import {
  STATUS_LABEL,
  STATUS_TONE,
  getNextActions,
  useBatchesWithRecipe,
  useTransitionBatch,
  type BatchAction,
  type BatchStatus,
  type ProductionBatch,
  type ProductionBatchWithRecipe,
} from "@/entities/production-batch";
import { BatchFormModal } from "@/features/batch-form";
import {
  Button,
  cn,
  DataTable,
  type EmptyStateProps,
  KpiCard,
  ListCard,
  ListSkeleton,
  Pill,
  ROW_ACTION_CLASS,
  RowAction,
  RowActions,
  RowActionsHead,
  toast,
} from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import {
  avgCostText,
  costPerPortionText,
  deriveStats,
  holdingPill,
  portionsCell,
  portionsText,
  startLabel,
  temperatureCell,
} from "./model";
import "./production-board.css";

// The board has no search or chips: nothing stored and nothing shown read the same.
const BOARD_EMPTY: EmptyStateProps = {
  icon: <ChefHat size={22} />,
  title: "Belum ada batch produksi",
  description: "Mulai batch dari menu plan harian untuk mencatat suhu inti, holding time, dan QR traceability.",
};

interface OpenForm {
  batch: ProductionBatch;
  recipeName?: string;
  transitionTo?: BatchStatus;
}

const COLUMNS = ["Batch #", "Resep", "Porsi", "Suhu", "Holding", "Status", "Biaya/porsi"];

const batchKey = (row: ProductionBatchWithRecipe) => row.batch.id;

export default function ProductionPage() {
  const list = useBatchesWithRecipe();
  const transition = useTransitionBatch();
  const [form, setForm] = useState<OpenForm | null>(null);
  const rows = list.data ?? [];
  const stats = deriveStats(rows);
  const now = new Date();

  const handleTransition = (row: ProductionBatchWithRecipe, action: BatchAction) => {
    const { batch, recipe } = row;
    if (batch.status === "IN_PROGRESS" && action.to === "HOLDING") {
      // The move into holding happens only when the core temperature is saved.
      setForm({ batch, recipeName: recipe?.name, transitionTo: "HOLDING" });
      return;
    }
    transition.mutate(
      { id: batch.id, status: action.to },
      {
        onSuccess: () => toast.success(`Status: ${action.label}`),
        onError: (err) => toast.error(`Gagal. Coba lagi. (${err.message})`),
      },
    );
  };

  const busyId = transition.isPending ? transition.variables?.id : undefined;

  return (
    <Screen
      title="Produksi Hari Ini"
      subtitle={
        list.isPending
          ? "Memuat batch produksi…"
          : `${stats.total} batch · ${stats.active} aktif · ${stats.completed} selesai`
      }
      breadcrumb={["Operasional", "Produksi"]}
    >
      <div className="prod-board">
        <div className="ui-kpi-grid">
          <KpiCard
            icon={<Layers size={18} />}
            tone="green"
            label="Total Batch"
            value={String(stats.total)}
            unit="batch"
          />
          <KpiCard
            icon={<Flame size={18} />}
            tone="amber-deep"
            label="Sedang Aktif"
            value={String(stats.active)}
            unit="batch"
            sub="In progress / holding"
          />
          <KpiCard
            icon={<ChefHat size={18} />}
            tone="blue-deep"
            label="Total Porsi"
            value={portionsText(stats.portions)}
            unit="porsi"
          />
          <KpiCard
            icon={<Wallet size={18} />}
            tone="gray-deep"
            label="Rata Biaya/Porsi"
            value={avgCostText(stats.avgCost)}
          />
        </div>

        <ListCard
          title="Daftar Batch Produksi"
          tools={<Pill tone="gray">{stats.total} batch</Pill>}
          frame={{
            loading: list.isPending,
            error: list.error,
            errorTitle: "Gagal memuat batch",
            total: rows.length,
            shown: rows.length,
            skeleton: <ListSkeleton height={36} />,
            empty: BOARD_EMPTY,
          }}
        >
          <DataTable
            className="prod-table"
            aria-label="Daftar batch produksi"
            estimateRowHeight={61}
            head={
              <tr>
                {COLUMNS.map((c) => (
                  <th key={c} scope="col">
                    {c}
                  </th>
                ))}
                <RowActionsHead shown />
              </tr>
            }
            rows={rows}
            rowKey={batchKey}
            renderRow={(row) => (
              <BatchRow
                row={row}
                now={now}
                busyId={busyId}
                anyBusy={transition.isPending}
                onAction={handleTransition}
                onEdit={() => setForm({ batch: row.batch, recipeName: row.recipe?.name })}
              />
            )}
          />
        </ListCard>
      </div>

      {form && (
        <BatchFormModal
          open
          onClose={() => setForm(null)}
          batch={form.batch}
          transitionTo={form.transitionTo}
          recipeName={form.recipeName}
        />
      )}
    </Screen>
  );
}

function BatchRow({
  row,
  now,
  busyId,
  anyBusy,
  onAction,
  onEdit,
}: {
  row: ProductionBatchWithRecipe;
  now: Date;
  busyId: string | undefined;
  anyBusy: boolean;
  onAction: (row: ProductionBatchWithRecipe, action: BatchAction) => void;
  onEdit: () => void;
}) {
  const { batch, recipe } = row;
  const detail = { to: "/operations/production/$id", params: { id: batch.id } } as const;
  const start = startLabel(batch.scheduledStartAt);
  const portions = portionsCell(batch);
  const temp = temperatureCell(batch.finalTemperature);
  const pill = holdingPill(batch.holdingTimeDeadline, now);
  const [action] = getNextActions(batch.status);

  return (
    <tr data-batch-id={batch.id}>
      <td>
        <Link {...detail} className="prod-table__batch mono">
          {batch.batchNumber}
        </Link>
        {start && <div className="prod-table__sub">{start}</div>}
      </td>
      <td className="prod-table__recipe-cell">
        {recipe ? (
          <Link {...detail} className="prod-table__recipe">
            {recipe.name}
          </Link>
        ) : (
          "—"
        )}
      </td>
      <td className="num">
        <div className="prod-table__strong">{portions.main}</div>
        {portions.target && <div className="prod-table__sub">{portions.target}</div>}
      </td>
      <td className="num">
        {temp ? <span className={cn("prod-table__temp", temp.ok ? "is-ok" : "is-low")}>{temp.text}</span> : "—"}
      </td>
      <td>
        {pill ? (
          <Pill tone={pill.tone} className="prod-table__holding">
            <Clock size={11} aria-hidden="true" />
            {pill.text}
          </Pill>
        ) : (
          "—"
        )}
      </td>
      <td>
        <Pill tone={STATUS_TONE[batch.status] ?? "gray"}>{STATUS_LABEL[batch.status] ?? batch.status}</Pill>
      </td>
      <td className="num">{costPerPortionText(batch.costPerPortion)}</td>
      <RowActions>
        <span className="prod-table__slot">
          {action ? (
            <Button
              size="sm"
              variant="primary"
              className="prod-table__next"
              disabled={anyBusy}
              aria-busy={busyId === batch.id || undefined}
              leftIcon={
                busyId === batch.id ? <Loader2 size={13} className="prod-spin" aria-hidden="true" /> : undefined
              }
              onClick={() => onAction(row, action)}
            >
              {action.label}
            </Button>
          ) : (
            <span className="prod-table__none">—</span>
          )}
        </span>
        <RowAction
          label={`Edit data QC batch ${batch.batchNumber}`}
          title="Edit data QC batch (suhu, porsi aktual, dll)"
          icon={<Pencil size={14} aria-hidden="true" />}
          onClick={onEdit}
        />
        <Link
          {...detail}
          className={ROW_ACTION_CLASS}
          title="Buka detail batch"
          aria-label={`Buka detail batch ${batch.batchNumber}`}
        >
          <ChevronRight size={16} aria-hidden="true" />
        </Link>
      </RowActions>
    </tr>
  );
}
