import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { dailyMenuKeys } from "../model/keys";
import type { NewDailyMenu } from "../model/types";
import { bulkUpsertMenus, listMenus, listMenusWithRecipe, upsertMenu } from "./repository";

export function useMenus() {
  return useQuery({ queryKey: dailyMenuKeys.lists(), queryFn: () => listMenus() });
}

/** The calendar's, the alerts', the reports' and the dashboard's list. */
export function useMenusWithRecipe() {
  return useQuery({ queryKey: dailyMenuKeys.withRecipe(), queryFn: () => listMenusWithRecipe() });
}

export const useUpsertMenu = () =>
  useInvalidatingMutation((input: NewDailyMenu) => upsertMenu(input), [dailyMenuKeys.all]);

export const useBulkUpsertMenus = () =>
  useInvalidatingMutation((inputs: readonly NewDailyMenu[]) => bulkUpsertMenus(inputs), [dailyMenuKeys.all]);
