import { describe, expect, it } from "vitest";
import { createAppRouter, ROUTE_PATHS } from "./router";

describe("route table", () => {
  const router = createAppRouter();
  const match = (path: string) => router.matchRoutes(path).at(-1);

  it("holds the 30 screens once each", () => {
    expect(new Set(ROUTE_PATHS).size).toBe(30);
  });

  it.each([
    ["/", "/"],
    ["/operations/recipes/new", "/operations/recipes/new"],
    ["/operations/recipes/R-1", "/operations/recipes/$id"],
    ["/operations/production/B-7", "/operations/production/$id"],
    ["/inventory/STK-1", "/inventory/$id"],
    ["/partners/schools/", "/partners/schools"],
    ["/finance/budget", "/finance/budget"],
  ])("%s → %s", (path, routeId) => {
    expect(match(path)?.routeId).toBe(routeId);
  });

  it("passes the id of a record path", () => {
    expect(match("/operations/production/B-7")?.params).toMatchObject({ id: "B-7" });
  });

  it("leaves unknown paths to the not-found view", () => {
    expect(match("/operations")?.routeId).toBe("__root__");
  });
});
