import "fake-indexeddb/auto";
import { describe, expect, it } from "vitest";
import { upsertStock } from "@/entities/ingredient-stock";
import { saveRecipeWithIngredients, upsertRecipe } from "@/entities/recipe";
import {
  ingredientFixture,
  recipeFixture,
  recipeItemFixture,
  stockFixture,
  useRealDb,
} from "@/test-support/master-record-fixtures";
import { realHostAvailable } from "@/test-support/real-host";
import { deleteIngredient, getIngredient, listIngredients, upsertIngredient } from "./api/repository";
import { describeBothStores, describeSaveConventions } from "@/test-support/master-record-fixtures";
import { countIngredients, ingredientTable } from "./api/repository";

const inUse = (n: number) =>
  `Bahan masih dipakai di ${n} resep/stok/produksi. Sembunyikan via toggle aktif atau ubah resep yang reference.`;

describe.skipIf(!realHostAvailable())("ingredients on the real schema", () => {
  const real = useRealDb(async (sql) => {
    await upsertIngredient(ingredientFixture("ING-1"), sql);
  });

  /** A lot usage needs a menu and a batch to hang on. */
  async function addUsage(stockId: string) {
    await upsertRecipe(recipeFixture("R-U"), real.sql);
    await real.run(
      "INSERT OR IGNORE INTO daily_menus (id, date, recipe_id, planned_portions, created_at, updated_at) VALUES ('DM-1', 1, 'R-U', 10, 1, 1)",
    );
    await real.run(
      "INSERT OR IGNORE INTO production_batches (id, batch_number, daily_menu_id, recipe_id, planned_portions, created_at, updated_at) VALUES ('B-1', 'B-1', 'DM-1', 'R-U', 10, 1, 1)",
    );
    await real.run(
      "INSERT INTO batch_ingredient_usage (id, batch_id, stock_id, ingredient_id, quantity_used, unit, cost_at_usage, used_at) VALUES ($1, 'B-1', $2, 'ING-1', 1, 'kg', 1, 1)",
      [`USE-${stockId}`, stockId],
    );
  }

  it.each([
    ["one recipe item", { items: 1, lots: [] as string[], usages: 0 }, 1],
    ["two lots of any status", { items: 0, lots: ["AVAILABLE", "DISPOSED"], usages: 0 }, 2],
    ["one lot and its usage", { items: 0, lots: ["DEPLETED"], usages: 1 }, 2],
    ["an item, two lots and a usage", { items: 1, lots: ["AVAILABLE", "RECALLED"], usages: 1 }, 4],
  ])("refuses to delete an ingredient used by %s", async (_label, refs, n) => {
    if (refs.items) {
      await saveRecipeWithIngredients(
        { recipe: recipeFixture("R-1"), items: [recipeItemFixture("R-1", 1, "ING-1")] },
        real.sql,
      );
    }
    for (const [i, status] of refs.lots.entries()) {
      await upsertStock(stockFixture(`STK-${i}`, "ING-1", { status: status as "AVAILABLE" }), real.sql);
    }
    if (refs.usages) await addUsage("STK-0");
    await expect(deleteIngredient("ING-1", real.sql)).rejects.toThrow(inUse(n));
    expect(await getIngredient("ING-1", real.sql)).not.toBeNull();
  });

  it("deletes an ingredient that nothing refers to; an unknown id changes nothing", async () => {
    await upsertIngredient(ingredientFixture("ING-2"), real.sql);
    await deleteIngredient("ING-404", real.sql);
    await deleteIngredient("ING-1", real.sql);
    expect((await listIngredients(real.sql)).map((i) => i.id)).toEqual(["ING-2"]);
  });

  it("orders by category code, then name in byte order", async () => {
    const rows: [string, string][] = [
      ["SAYURAN", "bayam"],
      ["BUAH", "apel"],
      ["SAYURAN", "Wortel"],
      ["SAYURAN", "Bayam"],
      ["BUAH", "Apel"],
    ];
    await real.clear();
    for (const [i, [category, name]] of rows.entries()) {
      await upsertIngredient(ingredientFixture(`I${i}`, { category: category as "BUAH", name }), real.sql);
    }
    expect((await listIngredients(real.sql)).map((i) => `${i.category}/${i.name}`)).toEqual([
      "BUAH/Apel",
      "BUAH/apel",
      "SAYURAN/Bayam",
      "SAYURAN/Wortel",
      "SAYURAN/bayam",
    ]);
  });
});

describeSaveConventions("ingredient", {
  table: ingredientTable,
  record: ingredientFixture("ING-1", { allergens: '["gluten"]' }),
  save: upsertIngredient,
  nullable: "allergens",
  blankText: "subCategory",
});

describeBothStores("ingredient", (stores) => {
  it("lists by category then name and guards a delete alike", async () => {
    const list = await stores().onBoth(async (a) => {
      for (const [i, name] of ["bayam", "Bayam", "apel", "Apel", "Wortel"].entries()) {
        await upsertIngredient(ingredientFixture(`I${i}`, { name, category: i % 2 ? "BUAH" : "SAYURAN" }), a);
      }
      await upsertStock(stockFixture("L1", "I1"), a);
    }, listIngredients);
    expect(list.map((i) => i.name)).toEqual(["Apel", "Bayam", "Wortel", "apel", "bayam"]);
    expect(await countIngredients(stores().browser)).toBe(5);
    for (const a of [stores().real.sql, stores().browser]) {
      await expect(deleteIngredient("I1", a)).rejects.toThrow(inUse(1));
      await deleteIngredient("I0", a);
      expect(await getIngredient("I0", a)).toBeNull();
    }
  });
});
