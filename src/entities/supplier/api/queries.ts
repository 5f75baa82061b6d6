import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { supplierKeys, type NewSupplier } from "../model/types";
import { deleteSupplier, listSuppliers, upsertSupplier } from "./repository";

// Stock lots and transactions show supplier names.
const SUPPLIER_CHANGES = [supplierKeys.all, ["ingredient-stock"], ["transaction"]] as const;

export function useSuppliers() {
  return useQuery({ queryKey: supplierKeys.lists(), queryFn: () => listSuppliers() });
}

export function useUpsertSupplier() {
  return useInvalidatingMutation((input: NewSupplier) => upsertSupplier(input), SUPPLIER_CHANGES);
}

export function useDeleteSupplier() {
  return useInvalidatingMutation((id: string) => deleteSupplier(id), SUPPLIER_CHANGES);
}
