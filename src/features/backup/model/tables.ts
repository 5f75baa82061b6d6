import { auditTable } from "@/entities/audit-log";
import { dailyMenuTable } from "@/entities/daily-menu";
import { distributionTable } from "@/entities/distribution";
import { incidentTable } from "@/entities/incident";
import { ingredientTable } from "@/entities/ingredient";
import { stockTable } from "@/entities/ingredient-stock";
import { photoTable } from "@/entities/photo";
import { batchTable, usageTable } from "@/entities/production-batch";
import { qcLogPhotoTable, qcLogTable } from "@/entities/qc-log";
import { recipeItemTable, recipeTable } from "@/entities/recipe";
import { sampleTable } from "@/entities/sample-bank";
import { schoolTable } from "@/entities/sekolah";
import { sppgTable } from "@/entities/sppg";
import { attendanceTable, staffTable } from "@/entities/staff";
import { supplierTable } from "@/entities/supplier";
import { transactionTable } from "@/entities/transaction";
import type { TableDef } from "@/shared/lib/sql-builder";

export const BACKUP_KEYS = [
  "sppg",
  "schools",
  "suppliers",
  "staff",
  "staffAttendance",
  "ingredients",
  "ingredientStocks",
  "recipes",
  "recipeIngredients",
  "dailyMenus",
  "productionBatches",
  "batchIngredientUsage",
  "distributions",
  "sampleBanks",
  "qcLogs",
  "qcLogPhotos",
  "incidents",
  "transactions",
  "photos",
  "auditLogs",
] as const;

export type BackupKey = (typeof BACKUP_KEYS)[number];

export interface BackupTable {
  /** Member name in the file, also the browser store's name. */
  key: BackupKey;
  /** The kind's own column list: names and values never come from the file. */
  def: TableDef<unknown>;
  /** NOT NULL columns of the schema; a row that leaves one empty is refused before anything changes. */
  notNull: readonly string[];
  /** Foreign keys: column → the file member whose ids it must name. */
  refs: readonly (readonly [string, BackupKey])[];
  /** Unique columns besides the id. */
  unique: readonly string[];
}

const def = (table: TableDef<unknown> | TableDef<never>) => table as TableDef<unknown>;

/**
 * The backed-up tables, parents before children: restore inserts in this order and empties
 * in the reverse one, as the enforced foreign keys require.
 */
export const BACKUP_TABLES: readonly BackupTable[] = [
  {
    key: "sppg",
    def: def(sppgTable),
    notNull: [
      "name",
      "code",
      "address",
      "city",
      "province",
      "capacity",
      "kepala_name",
      "timezone",
      "is_active",
      "created_at",
      "updated_at",
    ],
    refs: [],
    unique: ["code"],
  },
  {
    key: "schools",
    def: def(schoolTable),
    notNull: [
      "name",
      "level",
      "address",
      "student_count",
      "contact_person_name",
      "contact_phone",
      "is_pesantren",
      "is_inklusi",
      "status",
      "created_at",
      "updated_at",
    ],
    refs: [],
    unique: ["npsn"],
  },
  {
    key: "suppliers",
    def: def(supplierTable),
    notNull: [
      "name",
      "type",
      "contact_person_name",
      "contact_phone",
      "address",
      "is_local_umkm",
      "rating",
      "total_orders",
      "total_spend",
      "qc_fail_count",
      "status",
      "created_at",
      "updated_at",
    ],
    refs: [],
    unique: [],
  },
  {
    key: "staff",
    def: def(staffTable),
    notNull: ["full_name", "role", "phone", "joined_at", "status", "created_at", "updated_at"],
    refs: [],
    unique: [],
  },
  {
    key: "staffAttendance",
    def: def(attendanceTable),
    notNull: ["staff_id", "date", "status"],
    refs: [["staff_id", "staff"]],
    unique: [],
  },
  {
    key: "ingredients",
    def: def(ingredientTable),
    notNull: ["name", "category", "unit", "storage_type", "is_halal", "is_active", "created_at", "updated_at"],
    refs: [],
    unique: [],
  },
  {
    key: "ingredientStocks",
    def: def(stockTable),
    notNull: [
      "ingredient_id",
      "batch_number",
      "received_at",
      "expiry_at",
      "initial_quantity",
      "remaining_quantity",
      "unit",
      "price_per_unit",
      "total_cost",
      "quality_check_passed",
      "status",
      "created_at",
      "updated_at",
    ],
    refs: [
      ["ingredient_id", "ingredients"],
      ["supplier_id", "suppliers"],
    ],
    unique: [],
  },
  {
    key: "recipes",
    def: def(recipeTable),
    notNull: [
      "name",
      "category",
      "base_serving_size",
      "version",
      "is_active",
      "is_favorite",
      "times_used",
      "created_at",
      "updated_at",
    ],
    refs: [],
    unique: [],
  },
  {
    key: "recipeIngredients",
    def: def(recipeItemTable),
    notNull: ["recipe_id", "ingredient_id", "quantity", "unit", "is_optional", "order"],
    refs: [
      ["recipe_id", "recipes"],
      ["ingredient_id", "ingredients"],
    ],
    unique: [],
  },
  {
    key: "dailyMenus",
    def: def(dailyMenuTable),
    notNull: ["date", "recipe_id", "planned_portions", "status", "created_at", "updated_at"],
    refs: [["recipe_id", "recipes"]],
    unique: [],
  },
  {
    key: "productionBatches",
    def: def(batchTable),
    notNull: ["batch_number", "daily_menu_id", "recipe_id", "planned_portions", "status", "created_at", "updated_at"],
    refs: [
      ["daily_menu_id", "dailyMenus"],
      ["recipe_id", "recipes"],
    ],
    unique: ["batch_number"],
  },
  {
    key: "batchIngredientUsage",
    def: def(usageTable),
    notNull: ["batch_id", "stock_id", "ingredient_id", "quantity_used", "unit", "cost_at_usage", "used_at"],
    refs: [
      ["batch_id", "productionBatches"],
      ["stock_id", "ingredientStocks"],
      ["ingredient_id", "ingredients"],
    ],
    unique: [],
  },
  {
    key: "distributions",
    def: def(distributionTable),
    notNull: [
      "distribution_number",
      "batch_id",
      "school_id",
      "scheduled_departure",
      "scheduled_arrival",
      "portions_sent",
      "portions_rejected",
      "status",
      "created_at",
      "updated_at",
    ],
    refs: [
      ["batch_id", "productionBatches"],
      ["school_id", "schools"],
    ],
    unique: ["distribution_number"],
  },
  {
    key: "sampleBanks",
    def: def(sampleTable),
    notNull: [
      "sample_number",
      "batch_id",
      "recipe_id",
      "stored_at",
      "expires_at",
      "storage_location",
      "status",
      "created_at",
    ],
    refs: [
      ["batch_id", "productionBatches"],
      ["recipe_id", "recipes"],
    ],
    unique: ["sample_number"],
  },
  {
    key: "qcLogs",
    def: def(qcLogTable),
    notNull: [
      "date",
      "type",
      "performed_by",
      "performed_at",
      "checklist",
      "items_total",
      "items_passed",
      "items_failed",
      "overall_passed",
      "signed_by_name",
      "created_at",
    ],
    refs: [],
    unique: [],
  },
  {
    key: "qcLogPhotos",
    def: def(qcLogPhotoTable),
    notNull: ["qc_log_id", "photo_url"],
    refs: [["qc_log_id", "qcLogs"]],
    unique: [],
  },
  {
    key: "incidents",
    def: def(incidentTable),
    notNull: [
      "incident_number",
      "reported_at",
      "type",
      "severity",
      "description",
      "status",
      "report_submitted_to_bgn",
      "created_at",
      "updated_at",
    ],
    refs: [
      ["affected_school_id", "schools"],
      ["related_distribution_id", "distributions"],
      ["related_batch_id", "productionBatches"],
    ],
    unique: ["incident_number"],
  },
  {
    key: "transactions",
    def: def(transactionTable),
    notNull: ["transaction_number", "date", "type", "category", "amount", "description", "created_at"],
    refs: [
      ["supplier_id", "suppliers"],
      ["staff_id", "staff"],
      ["stock_id", "ingredientStocks"],
    ],
    unique: ["transaction_number"],
  },
  {
    key: "photos",
    def: def(photoTable),
    notNull: ["filename", "file_path", "mime_type", "size_bytes", "source_module", "uploaded_at", "is_compressed"],
    refs: [],
    unique: [],
  },
  {
    key: "auditLogs",
    def: def(auditTable),
    notNull: ["timestamp", "action", "entity_type", "sync_attempts"],
    refs: [],
    unique: [],
  },
];
