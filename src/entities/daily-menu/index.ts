export {
  type DailyMenu,
  MENU_STATUSES,
  type MenuStatus,
  type NewDailyMenu,
} from "./model/types";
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
export { seedMenusIfEmpty } from "./lib/seed";
