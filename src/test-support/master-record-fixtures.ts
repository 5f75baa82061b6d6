// Test-only: complete records of the master-data, ingredient, stock and recipe kinds, and a
// database over the real host that a suite can empty between tests.
import { NO_NUTRIENTS, type NewIngredient } from "@/entities/ingredient";
import type { NewIngredientStock } from "@/entities/ingredient-stock";
import type { NewRecipe, NewRecipeIngredient } from "@/entities/recipe";
import type { NewSchool } from "@/entities/sekolah";
import type { NewSppg } from "@/entities/sppg";
import type { NewStaff, NewStaffAttendance } from "@/entities/staff";
import type { NewSupplier } from "@/entities/supplier";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { loadBrowserStore, db, type DbAdapter, type Row, type SqlValue } from "@/shared/db";
import { createSqliteAdapter } from "@/shared/db/sqlite-adapter";
import { columnToField } from "@/shared/lib/rows";
import type { TableDef } from "@/shared/lib/sql-builder";
import { realHostAvailable, startRealHost, type RealHost } from "./real-host";

export interface RealDb {
  host: RealHost;
  sql: DbAdapter;
  rows(query: string, params?: SqlValue[]): Promise<Row[]>;
  run(query: string, params?: SqlValue[]): Promise<void>;
  /** Empties the record tables, children first. */
  clear(): Promise<void>;
  stop(): Promise<void>;
}

const TABLES_CHILD_FIRST = [
  "batch_ingredient_usage",
  "sample_banks",
  "distributions",
  "production_batches",
  "daily_menus",
  "recipe_ingredients",
  "transactions",
  "ingredient_stocks",
  "recipes",
  "ingredients",
  "staff_attendance",
  "staff",
  "incidents",
  "schools",
  "suppliers",
  "sppg",
  "audit_logs",
];

export async function startRealDb(): Promise<RealDb> {
  const host = await startRealHost();
  const sql = createSqliteAdapter(() => ({ invoke: host.invoke, convertFileSrc: (p) => p }));
  await sql.init();
  const rows = (query: string, params: SqlValue[] = []) => sql.select(query, params);
  const run = async (query: string, params: SqlValue[] = []) => {
    await sql.execute(query, params);
  };
  return {
    host,
    sql,
    rows,
    run,
    clear: () => run(TABLES_CHILD_FIRST.map((t) => `DELETE FROM ${t}`).join(";\n")),
    stop: () => host.stop(),
  };
}

/**
 * One real database for the enclosing suite, emptied (then given `seed`) before each test. The
 * returned object reaches the database started in beforeAll, so tests use it like a RealDb.
 */
export function useRealDb(seed?: (sql: DbAdapter) => Promise<void>): RealDb {
  let current: RealDb | undefined;
  const live = (): RealDb => {
    if (!current) throw new Error("the real database is not started");
    return current;
  };
  beforeAll(async () => {
    current = await startRealDb();
  });
  afterAll(async () => current?.stop());
  beforeEach(async () => {
    await live().clear();
    await seed?.(live().sql);
  });
  return {
    get host() {
      return live().host;
    },
    get sql() {
      return live().sql;
    },
    rows: (query, params) => live().rows(query, params),
    run: (query, params) => live().run(query, params),
    clear: () => live().clear(),
    stop: () => live().stop(),
  };
}

export async function clearBrowserStore(): Promise<void> {
  const browserStore = await loadBrowserStore();
  await browserStore.open();
  await Promise.all(browserStore.tables.map((t) => t.clear()));
}

export const sppgFixture = (patch: Partial<NewSppg> = {}): NewSppg => ({
  id: "sppg-profile",
  name: "SPPG Contoh",
  code: "SPPG-1101-024",
  certificationNumber: null,
  address: "Jl. Dapur 1",
  village: null,
  district: null,
  city: "Banda Aceh",
  province: "Aceh",
  postalCode: null,
  latitude: null,
  longitude: null,
  capacity: 3000,
  kepalaName: "Kepala",
  kepalaPhone: null,
  kepalaEmail: null,
  logoUrl: null,
  operatingHoursStart: "05:00",
  operatingHoursEnd: "14:00",
  fiscalYearStart: null,
  bankAccountNumber: null,
  bankName: null,
  taxNumber: null,
  notes: null,
  isActive: true,
  ...patch,
});

export const schoolFixture = (id: string, patch: Partial<NewSchool> = {}): NewSchool => ({
  id,
  name: `Sekolah ${id}`,
  npsn: null,
  level: "SD",
  address: "Jl. Sekolah",
  village: null,
  district: null,
  city: null,
  province: null,
  postalCode: null,
  latitude: null,
  longitude: null,
  distanceFromSppg: 2.5,
  estimatedDeliveryMinutes: 15,
  studentCount: 240,
  contactPersonName: "Guru",
  contactPersonRole: null,
  contactPhone: "0811",
  contactEmail: null,
  isPesantren: false,
  isInklusi: false,
  specialNotes: null,
  receivingScheduleStart: null,
  receivingScheduleEnd: null,
  partnershipStartDate: null,
  partnershipEndDate: null,
  ...patch,
});

export const supplierFixture = (id: string, patch: Partial<NewSupplier> = {}): NewSupplier => ({
  id,
  name: `Supplier ${id}`,
  type: "PETANI",
  isLocalUMKM: true,
  contactPersonName: "Pak Tani",
  contactPhone: "0812",
  contactEmail: null,
  whatsappNumber: null,
  address: "Desa",
  city: null,
  province: null,
  latitude: null,
  longitude: null,
  distanceFromSppg: null,
  bankAccountNumber: null,
  bankName: null,
  taxNumber: null,
  productCategories: '["Beras"]',
  averageLeadTimeDays: null,
  paymentTerms: null,
  preferredPaymentMethod: null,
  notes: null,
  ...patch,
});

export const staffFixture = (id: string, patch: Partial<NewStaff> = {}): NewStaff => ({
  id,
  fullName: `Staff ${id}`,
  nickname: null,
  role: "KOKI",
  phone: "0813",
  email: null,
  whatsapp: null,
  ktpNumber: null,
  address: null,
  joinedAt: new Date(2026, 0, 5),
  exitedAt: null,
  basicSalary: null,
  paymentType: null,
  certifications: null,
  emergencyContactName: null,
  emergencyContactPhone: null,
  photoUrl: null,
  notes: null,
  ...patch,
});

const ymd = (d: Date) =>
  `${d.getFullYear()}${String(d.getMonth() + 1).padStart(2, "0")}${String(d.getDate()).padStart(2, "0")}`;

export const attendanceFixture = (
  staffId: string,
  date: Date,
  patch: Partial<NewStaffAttendance> = {},
): NewStaffAttendance => ({
  id: `ATT-${ymd(date)}-${staffId}`,
  staffId,
  date,
  shiftType: "PAGI",
  checkInTime: null,
  checkOutTime: null,
  status: "PRESENT",
  notes: null,
  ...patch,
});

export const ingredientFixture = (id: string, patch: Partial<NewIngredient> = {}): NewIngredient => ({
  id,
  name: `Bahan ${id}`,
  alternativeNames: null,
  category: "KARBOHIDRAT",
  subCategory: null,
  unit: "kg",
  baseUnitInGrams: 1000,
  shelfLifeDays: null,
  storageType: "DRY",
  storageTemperatureMin: null,
  storageTemperatureMax: null,
  isHalal: true,
  allergens: null,
  imageUrl: null,
  ...NO_NUTRIENTS,
  caloriesPer100g: 360,
  proteinPer100g: 6.8,
  fatPer100g: 0.7,
  carbsPer100g: 78.9,
  averagePricePerUnit: 14000,
  lastPurchasePrice: null,
  minStockLevel: 10,
  reorderQuantity: null,
  isActive: true,
  ...patch,
});

export const stockFixture = (
  id: string,
  ingredientId: string,
  patch: Partial<NewIngredientStock> = {},
): NewIngredientStock => ({
  id,
  ingredientId,
  supplierId: null,
  batchNumber: "LOT-1",
  purchaseOrderId: null,
  receivedAt: new Date(2026, 4, 1),
  expiryAt: new Date(2026, 5, 1),
  initialQuantity: 50,
  remainingQuantity: 50,
  unit: "kg",
  pricePerUnit: 14000,
  totalCost: 700000,
  paymentMethod: null,
  paymentReference: null,
  qualityCheckPassed: true,
  qcNotes: null,
  storageLocation: null,
  receivedBy: null,
  disposedAt: null,
  disposalReason: null,
  ...patch,
});

export const recipeFixture = (id: string, patch: Partial<NewRecipe> = {}): NewRecipe => ({
  id,
  name: `Resep ${id}`,
  description: null,
  category: "MAKANAN_UTAMA",
  cuisine: null,
  imageUrl: null,
  baseServingSize: 100,
  prepTimeMinutes: null,
  cookTimeMinutes: null,
  totalTimeMinutes: null,
  difficulty: null,
  steps: null,
  tags: null,
  caloriesPerPortion: null,
  proteinPerPortion: null,
  fatPerPortion: null,
  carbsPerPortion: null,
  fiberPerPortion: null,
  ironPerPortion: null,
  calciumPerPortion: null,
  vitAPerPortion: null,
  vitCPerPortion: null,
  costPerPortion: null,
  meetsAKG: null,
  akgPercentage: null,
  targetAgeGroup: null,
  parentRecipeId: null,
  createdBy: null,
  isActive: true,
  isFavorite: false,
  averageRating: null,
  ...patch,
});

export const recipeItemFixture = (
  recipeId: string,
  n: number,
  ingredientId: string,
  patch: Partial<NewRecipeIngredient> = {},
): NewRecipeIngredient => ({
  id: `RI-${recipeId}-${n}`,
  recipeId,
  ingredientId,
  quantity: n,
  unit: "kg",
  preparation: null,
  notes: null,
  isOptional: false,
  order: n,
  ...patch,
});

/** Leaves a field out of a record, as a caller that never sets it would. */
export function without<T extends object>(record: T, field: keyof T): T {
  const copy = { ...record };
  delete copy[field];
  return copy;
}

// ---- shared suites: the save conventions of one kind, and both stores side by side ----

export interface ConventionKind {
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  table: TableDef<any>;
  record: object;
  save(record: never, adapter: DbAdapter): Promise<void>;
  /** Rows the record needs first. */
  before?(adapter: DbAdapter): Promise<void>;
  /** A nullable field to leave out. */
  nullable: string;
  /** An optional text to leave blank. */
  blankText: string;
}

const CONVENTION_T1 = new Date(2026, 4, 12, 8, 0, 0, 700);
const CONVENTION_T2 = new Date(2026, 4, 13, 9, 30, 0, 250);
const toSeconds = (d: Date) => Math.floor(d.getTime() / 1000);

/** Every save binds every column, keeps created_at, clears what is left out, stores integers. */
export function describeSaveConventions(name: string, kind: ConventionKind): void {
  const save = kind.save as unknown as (r: object, a: DbAdapter) => Promise<void>;
  const record = kind.record as Record<string, unknown>;
  const columns = Object.keys(kind.table.columns);
  const ofKinds = (kinds: string[]) =>
    Object.entries(kind.table.columns)
      .filter(([, spec]) => kinds.includes(typeof spec === "string" ? spec : spec.kind))
      .map(([c]) => c);

  describe.skipIf(!realHostAvailable())(`${name}: saving on the real schema`, () => {
    const real = useRealDb(async (sql) => kind.before?.(sql));
    afterEach(() => vi.useRealTimers());

    const rowOf = async (select = "*") =>
      (await real.rows(`SELECT ${select} FROM ${kind.table.table} WHERE id = $1`, [record.id as string]))[0];

    it("binds every column of its table, in table order", async () => {
      const info = await real.rows(`PRAGMA table_info(${kind.table.table})`);
      expect(columns).toEqual(info.map((c) => c.name));
    });

    it("keeps created_at and replaces updated_at on a second save", async () => {
      vi.useFakeTimers({ toFake: ["Date"] });
      vi.setSystemTime(CONVENTION_T1);
      await save(record, real.sql);
      vi.setSystemTime(CONVENTION_T2);
      await save({ ...record, createdAt: new Date(2020, 0, 1) }, real.sql);
      const row = await rowOf();
      if ("created_at" in kind.table.columns) {
        expect([row.created_at, row.updated_at]).toEqual([toSeconds(CONVENTION_T1), toSeconds(CONVENTION_T2)]);
      }
      expect(await real.rows(`SELECT COUNT(*) AS n FROM ${kind.table.table}`)).toEqual([{ n: 1 }]);
    });

    it("clears a nullable field that a later save leaves out", async () => {
      const column = columns.find((c) => columnToField(c) === kind.nullable)!;
      await save(record, real.sql);
      expect((await rowOf(column))[column]).not.toBeNull();
      await save(without(record, kind.nullable), real.sql);
      expect((await rowOf(column))[column]).toBeNull();
    });

    it("stores a blank optional text as NULL", async () => {
      await save({ ...record, [kind.blankText]: "" }, real.sql);
      expect(kind.table.fromRow(await rowOf())[kind.blankText]).toBeNull();
    });

    it("stores flags and instants as integers", async () => {
      await save(record, real.sql);
      const typed = ofKinds(["flag", "flag?", "instant", "instant?"]);
      const types = await rowOf(typed.map((c) => `typeof(${c}) AS ${c}`).join(", "));
      for (const column of typed) {
        const expected = record[columnToField(column)] === null ? "null" : "integer";
        expect([column, types[column]]).toEqual([column, expected]);
      }
    });
  });
}

export interface BothStores {
  real: RealDb;
  /** Runs the same writes through both branches and expects the same answer from each. */
  onBoth<T>(write: (a: DbAdapter) => Promise<unknown>, read: (a: DbAdapter) => Promise<T>): Promise<T>;
  browser: DbAdapter;
}

/** A suite comparing the browser store (fake-indexeddb) with the real database. */
export function describeBothStores(name: string, body: (stores: () => BothStores) => void): void {
  describe.skipIf(!realHostAvailable())(`${name}: browser store and database agree`, () => {
    let stores: BothStores;
    beforeAll(async () => {
      const real = await startRealDb();
      stores = {
        real,
        browser: db,
        async onBoth(write, read) {
          await write(real.sql);
          await write(db);
          const fromSql = await read(real.sql);
          expect(await read(db)).toEqual(fromSql);
          return fromSql;
        },
      };
    });
    afterAll(async () => stores?.real.stop());
    beforeEach(async () => {
      await stores.real.clear();
      await clearBrowserStore();
      vi.useFakeTimers({ toFake: ["Date"] });
      vi.setSystemTime(CONVENTION_T1);
    });
    afterEach(() => vi.useRealTimers());
    body(() => stores);
  });
}

/** An adapter over the same real host that counts its host calls by command. */
export function countingAdapter(host: RealHost): { adapter: DbAdapter; calls: string[] } {
  const calls: string[] = [];
  const adapter = createSqliteAdapter(() => ({
    invoke: (cmd, args, options) => {
      calls.push(cmd);
      return host.invoke(cmd, args, options);
    },
    convertFileSrc: (p) => p,
  }));
  return { adapter, calls };
}
