import type { DbAdapter } from "@/shared/db";
export { type DailyMenu, MENU_STATUSES, type MenuStatus, type NewDailyMenu } from "./model/types";
export { STATUS_LABEL, STATUS_TONE } from "./model/status";
export { dailyMenuKeys } from "./model/keys";
export {
  bulkUpsertMenus,
  countMenus,
  dailyMenuTable,
  listMenus,
  listMenusWithRecipe,
  rowToDailyMenu,
  upsertMenu,
  type DailyMenuWithRecipe,
} from "./api/repository";
export { useBulkUpsertMenus, useMenus, useMenusWithRecipe, useUpsertMenu } from "./api/queries";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedMenusIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> => demoSet().then((m) => m.seedMenusIfEmpty(adapter, count)),
  { load: demoSet },
);
