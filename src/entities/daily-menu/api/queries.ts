import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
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

export function useUpsertMenu() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (input: NewDailyMenu) => upsertMenu(input),
    onSuccess: () => client.invalidateQueries({ queryKey: dailyMenuKeys.all }),
  });
}

export function useBulkUpsertMenus() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (inputs: readonly NewDailyMenu[]) => bulkUpsertMenus(inputs),
    onSuccess: () => client.invalidateQueries({ queryKey: dailyMenuKeys.all }),
  });
}
