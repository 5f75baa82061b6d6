import "fake-indexeddb/auto";
import { describe, expect, it, vi } from "vitest";
import { upsertIngredient } from "@/entities/ingredient";
import type { DbAdapter, SqlValue } from "@/shared/db";
import { ingredientFixture, recipeFixture, recipeItemFixture, useRealDb } from "@/test-support/master-record-fixtures";
import { realHostAvailable } from "@/test-support/real-host";
import {
  countRecipes,
  getRecipe,
  getRecipeWithIngredients,
  listRecipes,
  listRecipesByIds,
  saveRecipeWithIngredients,
  softDeleteRecipe,
  toggleRecipeFavorite,
  upsertRecipe,
} from "./api/repository";
import { parseSteps, parseTags } from "./lib/parse";
import { describeBothStores, describeSaveConventions } from "@/test-support/master-record-fixtures";
import { recipeTable } from "./api/repository";

describe.skipIf(!realHostAvailable())("recipes on the real schema", () => {
  const real = useRealDb(async (sql) => {
    await upsertIngredient(ingredientFixture("ING-1"), sql);
    await upsertIngredient(ingredientFixture("ING-2"), sql);
  });

  const itemsOf = async (id: string) =>
    await real.rows('SELECT id, ingredient_id, "order" FROM recipe_ingredients WHERE recipe_id = $1 ORDER BY "order"', [
      id,
    ]);

  it("rewrites the items on every save; an empty list leaves none", async () => {
    const first = [1, 2, 3].map((n) => recipeItemFixture("R-1", n, n === 2 ? "ING-2" : "ING-1"));
    await saveRecipeWithIngredients({ recipe: recipeFixture("R-1"), items: first }, real.sql);
    expect(await itemsOf("R-1")).toHaveLength(3);
    await saveRecipeWithIngredients({ recipe: recipeFixture("R-1"), items: [first[1]] }, real.sql);
    expect(await itemsOf("R-1")).toEqual([{ id: "RI-R-1-2", ingredient_id: "ING-2", order: 2 }]);
    await saveRecipeWithIngredients({ recipe: recipeFixture("R-1"), items: [] }, real.sql);
    expect(await itemsOf("R-1")).toEqual([]);
  });

  it.each([
    ["an unknown ingredient id", recipeItemFixture("R-1", 2, "ING-404"), "FOREIGN KEY constraint failed"],
    ["an item of another recipe", recipeItemFixture("R-404", 2, "ING-1"), "FOREIGN KEY constraint failed"],
    [
      "a missing quantity",
      recipeItemFixture("R-1", 2, "ING-1", { quantity: null as unknown as number }),
      "NOT NULL constraint failed: recipe_ingredients.quantity",
    ],
  ])("a save refused at %s leaves the stored recipe and items as they were", async (_l, bad, message) => {
    await saveRecipeWithIngredients(
      {
        recipe: recipeFixture("R-1", { name: "Nasi Ayam", version: 1 }),
        items: [recipeItemFixture("R-1", 1, "ING-1")],
      },
      real.sql,
    );
    const before = await getRecipeWithIngredients("R-1", real.sql);
    await expect(
      saveRecipeWithIngredients(
        {
          recipe: recipeFixture("R-1", { name: "Nasi Ayam v2", version: 2 }),
          items: [recipeItemFixture("R-1", 1, "ING-2"), bad],
        },
        real.sql,
      ),
    ).rejects.toThrow(message);
    expect(await getRecipeWithIngredients("R-1", real.sql)).toEqual(before);
  });

  it("a new recipe whose items are refused is not stored at all", async () => {
    await expect(
      saveRecipeWithIngredients(
        { recipe: recipeFixture("R-9"), items: [recipeItemFixture("R-9", 1, "ING-404")] },
        real.sql,
      ),
    ).rejects.toThrow(/FOREIGN KEY/);
    expect(await getRecipe("R-9", real.sql)).toBeNull();
  });

  it("keeps a tri-state AKG flag and fills version and times used", async () => {
    await upsertRecipe(
      { ...recipeFixture("R-1", { meetsAKG: null }), version: undefined, timesUsed: undefined },
      real.sql,
    );
    await upsertRecipe(recipeFixture("R-2", { meetsAKG: false }), real.sql);
    const rows = await real.rows("SELECT id, meets_akg, version, times_used FROM recipes ORDER BY id");
    expect(rows).toEqual([
      { id: "R-1", meets_akg: null, version: 1, times_used: 0 },
      { id: "R-2", meets_akg: 0, version: 1, times_used: 0 },
    ]);
    expect((await getRecipe("R-1", real.sql))?.meetsAKG).toBeNull();
    expect((await getRecipe("R-2", real.sql))?.meetsAKG).toBe(false);
  });

  it("hides a deleted recipe from the list only, keeping its row and items", async () => {
    await saveRecipeWithIngredients(
      { recipe: recipeFixture("R-1"), items: [recipeItemFixture("R-1", 1, "ING-1")] },
      real.sql,
    );
    await softDeleteRecipe("R-1", real.sql);
    await softDeleteRecipe("R-404", real.sql);
    expect(await listRecipes(real.sql)).toEqual([]);
    expect((await getRecipe("R-1", real.sql))?.isActive).toBe(false);
    expect((await getRecipeWithIngredients("R-1", real.sql))?.items).toHaveLength(1);
    expect(await countRecipes(real.sql)).toBe(1);
  });

  it("sets the favourite flag to the given value and moves updatedAt", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    try {
      vi.setSystemTime(new Date(2026, 4, 12, 8));
      await upsertRecipe(recipeFixture("R-1", { isFavorite: true }), real.sql);
      vi.setSystemTime(new Date(2026, 4, 12, 9));
      for (const value of [true, true, false, false]) {
        await toggleRecipeFavorite("R-1", value, real.sql);
        expect(await real.rows("SELECT is_favorite, typeof(is_favorite) AS t FROM recipes")).toEqual([
          { is_favorite: value ? 1 : 0, t: "integer" },
        ]);
      }
      expect((await getRecipe("R-1", real.sql))?.updatedAt).toEqual(new Date(2026, 4, 12, 9));
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("joined recipe", () => {
  function adapter(handle: (sql: string, params: readonly SqlValue[]) => unknown[]) {
    const calls: string[] = [];
    const a: DbAdapter = {
      platform: "desktop-sqlite",
      init: async () => {},
      close: async () => {},
      execute: async () => ({ rowsAffected: 0 }),
      select: async <T>(sql: string, params: readonly SqlValue[] = []) => {
        calls.push(sql);
        return handle(sql, params) as T[];
      },
    };
    return { a, calls };
  }

  it("returns nothing and reads no items for an unknown recipe", async () => {
    const { a, calls } = adapter(() => []);
    expect(await getRecipeWithIngredients("R-404", a)).toBeNull();
    expect(calls).toEqual(["SELECT * FROM recipes WHERE id = $1 LIMIT 1"]);
  });

  it("leaves a missing ingredient out and fails as a whole when a lookup fails", async () => {
    const items = [
      { id: "RI-1", recipe_id: "R-1", ingredient_id: "ING-404", quantity: 1, unit: "kg", is_optional: 0, order: null },
      { id: "RI-2", recipe_id: "R-1", ingredient_id: "ING-BAD", quantity: 1, unit: "kg", is_optional: 0, order: 1 },
    ];
    const handle = (fail: boolean) => (sql: string, params: readonly SqlValue[]) => {
      if (sql.startsWith("SELECT * FROM recipes")) return [{ id: "R-1", name: "x", is_active: 1 }];
      if (sql.includes("recipe_ingredients")) return fail ? items : items.slice(0, 1);
      if (params.includes("ING-BAD")) throw new Error("disk I/O error");
      return [];
    };
    const ok = await getRecipeWithIngredients("R-1", adapter(handle(false)).a);
    expect(ok?.items[0]).not.toHaveProperty("ingredient");
    expect(ok?.items[0].order).toBe(0);
    await expect(getRecipeWithIngredients("R-1", adapter(handle(true)).a)).rejects.toThrow("disk I/O error");
  });
});

describe("steps and tags", () => {
  it.each([
    [null, []],
    ["", []],
    ["bukan json", []],
    ['{"a":1}', []],
    ['["Cuci beras", 2, null, "Masak"]', ["Cuci beras", "Masak"]],
  ])("%j → %j", (text, expected) => {
    expect(parseSteps(text)).toEqual(expected);
    expect(parseTags(text)).toEqual(expected);
  });
});

describeSaveConventions("recipe", {
  table: recipeTable,
  record: recipeFixture("R-1", { meetsAKG: false, isFavorite: true }),
  save: upsertRecipe,
  nullable: "meetsAKG",
  blankText: "description",
});

describeBothStores("recipe", (stores) => {
  it("gives recipes and their items alike after saves, a delete and a favourite", async () => {
    const recipe = await stores().onBoth(
      async (a) => {
        await upsertIngredient(ingredientFixture("ING-1"), a);
        await upsertIngredient(ingredientFixture("ING-2"), a);
        await saveRecipeWithIngredients(
          {
            recipe: recipeFixture("R-1", { name: "nasi", steps: '["cuci"]' }),
            items: [recipeItemFixture("R-1", 2, "ING-2"), recipeItemFixture("R-1", 1, "ING-1", { order: undefined })],
          },
          a,
        );
        await upsertRecipe(recipeFixture("R-2", { name: "Bubur" }), a);
        await upsertRecipe(recipeFixture("R-3", { name: "Air" }), a);
        await softDeleteRecipe("R-3", a);
        await toggleRecipeFavorite("R-2", true, a);
      },
      (a) => getRecipeWithIngredients("R-1", a),
    );
    expect(recipe?.items.map((i) => [i.id, i.order, i.ingredient?.id])).toEqual([
      ["RI-R-1-1", 0, "ING-1"],
      ["RI-R-1-2", 2, "ING-2"],
    ]);
    expect(await listRecipes(stores().browser)).toEqual(await listRecipes(stores().real.sql));
    expect((await listRecipes(stores().browser)).map((r) => [r.name, r.isFavorite])).toEqual([
      ["Bubur", true],
      ["nasi", false],
    ]);
    expect(await getRecipe("R-3", stores().browser)).toEqual(await getRecipe("R-3", stores().real.sql));
  });
});

describeBothStores("recipe lists", (stores) => {
  it("leave the cover image out; the single recipe and the joins carry it", async () => {
    const cover = `data:image/png;base64,${"A".repeat(4096)}`;
    const read = await stores().onBoth(
      (a) => upsertRecipe(recipeFixture("R-1", { imageUrl: cover }), a),
      async (a) => ({
        list: await listRecipes(a),
        one: await getRecipe("R-1", a),
        many: await listRecipesByIds(["R-1"], a),
      }),
    );
    expect(read.list).toHaveLength(1);
    expect(read.list[0]).not.toHaveProperty("imageUrl");
    expect(read.one?.imageUrl).toBe(cover);
    expect(read.many[0].imageUrl).toBe(cover);
  });
});
