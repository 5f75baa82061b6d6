import { describe, expect, it } from "vitest";
import { batchStatements, buildTableSql, countFrom, defineTable } from "./sql-builder";

describe("buildTableSql", () => {
  const sql = buildTableSql("schools", ["id", "name", "created_at", "updated_at"], {
    order: "ORDER BY name ASC",
  });

  it("builds list, get, count and delete", () => {
    expect(sql.list()).toBe("SELECT * FROM schools ORDER BY name ASC");
    expect(sql.list("WHERE status = $1")).toBe("SELECT * FROM schools WHERE status = $1");
    expect(sql.getById).toBe("SELECT * FROM schools WHERE id = $1 LIMIT 1");
    expect(sql.count).toBe("SELECT COUNT(*) AS n FROM schools");
    expect(sql.deleteById).toBe("DELETE FROM schools WHERE id = $1");
  });

  it("upserts every column and updates all but id and created_at", () => {
    expect(sql.upsert).toBe(
      "INSERT INTO schools (id, name, created_at, updated_at) VALUES ($1, $2, $3, $4) " +
        "ON CONFLICT(id) DO UPDATE SET name = excluded.name, updated_at = excluded.updated_at",
    );
  });

  it("keeps the first row when asked", () => {
    expect(buildTableSql("audit_logs", ["id", "action"], { onConflict: "nothing" }).upsert).toBe(
      "INSERT INTO audit_logs (id, action) VALUES ($1, $2) ON CONFLICT(id) DO NOTHING",
    );
  });

  it("takes another key column", () => {
    const settings = buildTableSql("app_settings", ["key", "value", "updated_at"], { key: "key" });
    expect(settings.upsert).toContain("ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    expect(settings.getById).toBe("SELECT * FROM app_settings WHERE key = $1 LIMIT 1");
  });

  it.each([
    ["table", "schools; DROP TABLE x", ["id"]],
    ["column", "schools", ["id", "name) VALUES (1); --"]],
    ["missing id", "schools", ["name"]],
  ])("refuses a bad %s", (_label, table, columns) => {
    expect(() => buildTableSql(table, columns)).toThrow();
  });
});

describe("defineTable", () => {
  const table = defineTable<{ id: string; name: string; createdAt: Date; updatedAt: Date }>("t", {
    id: "text",
    name: "text",
    created_at: "instant",
    updated_at: "instant",
  });
  const now = new Date(2_000_000);

  it("stamps createdAt when new and updatedAt always", () => {
    expect(table.upsertParams({ id: "a", name: "x" }, now)).toEqual(["a", "x", 2000, 2000]);
    expect(table.upsertParams({ id: "a", name: "x", createdAt: new Date(1000) }, now)).toEqual(["a", "x", 1, 2000]);
  });

  it("maps rows back to records", () => {
    expect(table.fromRow({ id: "a", name: "x", created_at: 1, updated_at: 2 })).toEqual({
      id: "a",
      name: "x",
      createdAt: new Date(1000),
      updatedAt: new Date(2000),
    });
  });

  it.each([
    [[{ n: 0 }], 0],
    [[{ n: 7 }], 7],
    [[], 0],
    [[{ n: null }], 0],
  ])("countFrom(%j) → %s", (rows, n) => {
    expect(countFrom(rows)).toBe(n);
  });
});

describe("keyword columns and batches", () => {
  it('quotes a column named "order" in every statement', () => {
    const sql = buildTableSql("recipe_ingredients", ["id", "order"]);
    expect(sql.upsert).toBe(
      'INSERT INTO recipe_ingredients (id, "order") VALUES ($1, $2) ON CONFLICT(id) DO UPDATE SET "order" = excluded."order"',
    );
  });

  it("renumbers each statement after the values before it", () => {
    expect(
      batchStatements([
        { sql: "INSERT INTO a VALUES ($1, $2)", params: ["x", 1] },
        { sql: "DELETE FROM b WHERE id = $1 OR p = $1", params: ["y"] },
        { sql: "UPDATE c SET v = $2 WHERE id = $1", params: ["z"] },
        { sql: "INSERT INTO d VALUES ($1)", params: [2] },
      ]),
    ).toEqual({
      sql:
        "INSERT INTO a VALUES ($1, $2);\nDELETE FROM b WHERE id = $3 OR p = $3;\n" +
        "UPDATE c SET v = $5 WHERE id = $4;\nINSERT INTO d VALUES ($6)",
      params: ["x", 1, "y", "z", null, 2],
    });
  });
});
