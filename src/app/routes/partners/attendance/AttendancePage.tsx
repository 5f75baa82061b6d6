import { useMemo, useState } from "react";
import { ChevronLeft, ChevronRight, Save, UserX } from "lucide-react";
import {
  ROLE_LABEL,
  SHIFT_TYPES,
  useAttendanceByDate,
  useBulkUpsertAttendance,
  useStaffList,
  type AttendanceStatus,
  type ShiftType,
  type Staff,
} from "@/entities/staff";
import { cn } from "@/shared/lib/cn";
import { formatDateLong, formatTime } from "@/shared/lib/format";
import { fromLocalDayKey, localDayKey } from "@/shared/lib/local-date";
import { Button, Card, DataTable, ErrorCard, Input, ListCard, ListSkeleton, Pill, Select, toast } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import {
  SHEET_STATUSES,
  SHIFT_LABEL,
  STATUS_LOOK,
  attendanceRecords,
  buildSheetRows,
  parseDayField,
  sheetKey,
  shiftDay,
  startOfLocalDay,
  statusCounts,
  type SheetRow,
} from "./model";
import "./attendance.css";
import { errorMessage } from "@/shared/lib/error-message";

/** The working rows and the day they were built for; they are never saved under another day. */
interface Sheet {
  key: string;
  day: string;
  rows: SheetRow[];
  drawnAt: Date;
}

const lineKey = (row: SheetRow) => row.staffId;

export default function AttendancePage() {
  const [day, setDay] = useState(() => startOfLocalDay(new Date()));
  const dayKey = localDayKey(day);
  const staffQ = useStaffList();
  const recordsQ = useAttendanceByDate(day);
  const bulk = useBulkUpsertAttendance();
  const [saving, setSaving] = useState(false);

  // Rebuilt only when what the rows come from changes in content: every re-read hands over
  // new arrays, and keying on those would wipe the edits on screen.
  const key = useMemo(
    () => (staffQ.data && recordsQ.data ? sheetKey(day, staffQ.data, recordsQ.data) : null),
    [day, staffQ.data, recordsQ.data],
  );
  const [sheet, setSheet] = useState<Sheet | null>(null);
  if (key !== null && staffQ.data && recordsQ.data && sheet?.key !== key) {
    setSheet({ key, day: dayKey, rows: buildSheetRows(staffQ.data, recordsQ.data), drawnAt: new Date() });
  }
  const rows = sheet && sheet.day === dayKey && !recordsQ.isPending ? sheet.rows : null;

  const staffById = useMemo(() => new Map((staffQ.data ?? []).map((s) => [s.id, s])), [staffQ.data]);
  const counts = statusCounts(rows ?? []);
  const isToday = dayKey === localDayKey(new Date());
  const activeTotal = (staffQ.data ?? []).filter((s) => s.status === "ACTIVE").length;

  const update = (staffId: string, patch: Partial<SheetRow>) =>
    setSheet((s) => (s ? { ...s, rows: s.rows.map((r) => (r.staffId === staffId ? { ...r, ...patch } : r)) } : s));

  const canSave = rows !== null && rows.length > 0 && !saving;
  const saveAll = async () => {
    if (!sheet || sheet.day !== dayKey) return;
    const sheetDay = fromLocalDayKey(sheet.day);
    const records = attendanceRecords(sheet.rows, sheetDay);
    setSaving(true);
    try {
      await bulk.mutateAsync(records);
      toast.success(`${records.length} absensi tersimpan untuk ${formatDateLong(sheetDay)}`);
    } catch (err) {
      toast.error(`Gagal simpan. Coba lagi. (${errorMessage(err)})`);
    } finally {
      setSaving(false);
    }
  };

  const subtitle =
    recordsQ.isPending || staffQ.isPending
      ? "Memuat data absensi…"
      : `${formatDateLong(day)}${isToday ? " · Hari ini" : ""} · ${activeTotal} staff aktif`;

  const actions = (
    <Button
      leftIcon={<Save size={14} aria-hidden="true" />}
      onClick={() => void saveAll()}
      disabled={!canSave}
      loading={saving}
    >
      Simpan Semua
    </Button>
  );

  return (
    <Screen
      title="Absensi & Shift"
      subtitle={subtitle}
      breadcrumb={["Mitra", "Tim & Shift", "Absensi"]}
      actions={actions}
    >
      <div className="att-page">
        <Card className="att-nav">
          <div className="att-nav__day">
            <Button
              variant="secondary"
              size="icon"
              aria-label="Hari sebelumnya"
              title="Hari sebelumnya"
              onClick={() => setDay((d) => shiftDay(d, -1))}
            >
              <ChevronLeft size={14} aria-hidden="true" />
            </Button>
            <DayField value={dayKey} onChange={setDay} />
            <Button
              variant="secondary"
              size="icon"
              aria-label="Hari berikutnya"
              title="Hari berikutnya"
              onClick={() => setDay((d) => shiftDay(d, 1))}
            >
              <ChevronRight size={14} aria-hidden="true" />
            </Button>
            {!isToday && (
              <Button variant="ghost" onClick={() => setDay(startOfLocalDay(new Date()))}>
                Hari ini
              </Button>
            )}
          </div>
          <div className="att-nav__counts" data-testid="status-counts">
            {SHEET_STATUSES.map((s) => (
              <Pill key={s} tone={STATUS_LOOK[s].tone}>
                {STATUS_LOOK[s].label} · {counts[s]}
              </Pill>
            ))}
          </div>
        </Card>

        {(staffQ.error || recordsQ.error) && (
          <ErrorCard title="Gagal memuat absensi" error={staffQ.error ?? recordsQ.error} page />
        )}

        <ListCard
          title={`Daftar Absensi · ${rows?.length ?? activeTotal} staff`}
          frame={{
            loading: rows === null,
            // Told by the card above; without the day's records there is no sheet to show.
            error: staffQ.error ?? recordsQ.error,
            errorAbove: "bar",
            total: rows?.length ?? 0,
            shown: rows?.length ?? 0,
            skeleton: <ListSkeleton rows={4} height={44} />,
            empty: {
              icon: <UserX size={22} />,
              title: "Belum ada staff aktif",
              description: "Tambah staff dulu di Tim & Shift sebelum bisa input absensi harian.",
            },
          }}
        >
          <DataTable
            className="att-table"
            estimateRowHeight={57}
            head={
              <tr>
                <th>Staff</th>
                <th>Role</th>
                <th>Shift</th>
                <th>Status</th>
                <th>Catatan</th>
              </tr>
            }
            rows={rows ?? []}
            rowKey={lineKey}
            renderRow={(row) => (
              <SheetLine
                row={row}
                member={staffById.get(row.staffId)}
                drawnAt={sheet?.drawnAt ?? null}
                onChange={(patch) => update(row.staffId, patch)}
              />
            )}
          />
        </ListCard>

        <p className="att-footnote">
          <strong>Catatan:</strong> Tekan &quot;Simpan Semua&quot; untuk persist data absensi. Default semua staff =
          Hadir. Status sakit/cuti/absen feeds ke perhitungan payroll (paymentType=HARIAN) di periode berikutnya.
        </p>
      </div>
    </Screen>
  );
}

function SheetLine({
  row,
  member,
  drawnAt,
  onChange,
}: {
  row: SheetRow;
  member: Staff | undefined;
  drawnAt: Date | null;
  onChange: (patch: Partial<SheetRow>) => void;
}) {
  const name = member?.fullName ?? row.staffId;
  return (
    <tr data-staff-id={row.staffId}>
      <td>
        <div className="att-name">{name}</div>
        {member?.nickname && <div className="att-nick">{member.nickname}</div>}
      </td>
      <td className="att-role">{member ? (ROLE_LABEL[member.role] ?? member.role) : "—"}</td>
      <td>
        <Select
          aria-label={`Shift ${name}`}
          value={row.shiftType}
          onChange={(e) => onChange({ shiftType: e.target.value as ShiftType | "" })}
          className="att-shift"
        >
          <option value="">— Shift —</option>
          {SHIFT_TYPES.map((s) => (
            <option key={s} value={s}>
              {SHIFT_LABEL[s]}
            </option>
          ))}
        </Select>
      </td>
      <td>
        <div role="group" aria-label={`Status ${name}`} className="att-chips">
          {SHEET_STATUSES.map((s) => (
            <button
              key={s}
              type="button"
              data-status={s}
              aria-pressed={row.status === s}
              className={cn("att-chip", row.status === s && `att-chip--${STATUS_LOOK[s].tone}`)}
              onClick={() => onChange({ status: s as AttendanceStatus })}
            >
              {STATUS_LOOK[s].label}
            </button>
          ))}
        </div>
        {row.existingId && drawnAt && (
          <div className="att-saved">
            Tersimpan <span className="num">{formatTime(drawnAt)}</span>
          </div>
        )}
      </td>
      <td>
        <Input
          aria-label={`Catatan ${name}`}
          value={row.notes}
          placeholder="(opsional)"
          onChange={(e) => onChange({ notes: e.target.value })}
          className="att-notes"
        />
      </td>
    </tr>
  );
}

/**
 * The day field. Where the web view has no date picker it is a text field, so a half-typed
 * date stays as typed and only a whole, real date moves the sheet.
 */
function DayField({ value, onChange }: { value: string; onChange: (day: Date) => void }) {
  const [text, setText] = useState(value);
  const [shown, setShown] = useState(value);
  if (shown !== value) {
    setShown(value);
    setText(value);
  }
  return (
    <input
      type="date"
      className="ui-control att-date"
      aria-label="Tanggal absensi"
      value={text}
      onChange={(e) => {
        setText(e.target.value);
        const picked = parseDayField(e.target.value);
        if (picked) onChange(picked);
      }}
      onBlur={() => setText(value)}
    />
  );
}
