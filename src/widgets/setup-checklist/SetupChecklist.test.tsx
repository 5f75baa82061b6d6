// @vitest-environment jsdom
import type { ReactNode } from "react";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SetupChecklist } from "./SetupChecklist";

const data = vi.hoisted(() => ({
  profile: null as { code: string } | null,
  schools: [] as unknown[],
  suppliers: [] as unknown[],
  staff: [] as unknown[],
  ingredients: [] as unknown[],
  recipes: [] as unknown[],
  loaded: true,
}));
const q = (value: unknown) => ({ data: data.loaded ? value : undefined, isSuccess: data.loaded });
const listReads = vi.hoisted(() => ({ count: 0 }));
const list = (value: unknown) => (listReads.count++, q(value));

vi.mock("@tanstack/react-router", () => ({
  Link: ({ to, children, className }: { to: string; children: ReactNode; className?: string }) => (
    <a href={to} className={className}>
      {children}
    </a>
  ),
}));
vi.mock("@/entities/sppg", () => ({ DEMO_SPPG_CODE: "SPPG-1101-024", useSppgProfile: () => q(data.profile) }));
vi.mock("@/entities/sekolah", () => ({ useSchools: () => list(data.schools) }));
vi.mock("@/entities/supplier", () => ({ useSuppliers: () => list(data.suppliers) }));
vi.mock("@/entities/staff", () => ({ useStaffList: () => list(data.staff) }));
vi.mock("@/entities/ingredient", () => ({ useIngredients: () => list(data.ingredients) }));
vi.mock("@/entities/recipe", () => ({ useRecipes: () => list(data.recipes) }));

const KEY = "sorvel.setupChecklist.dismissed";
const heading = () => screen.queryByRole("heading", { level: 3 })?.textContent ?? null;

beforeEach(() => {
  localStorage.clear();
  Object.assign(data, {
    profile: null,
    schools: [],
    suppliers: [],
    staff: [],
    ingredients: [],
    recipes: [],
    loaded: true,
  });
  listReads.count = 0;
});
afterEach(() => cleanup());

describe("SetupChecklist", () => {
  it.each([
    ["the demo profile", { code: "SPPG-1101-024" }, false],
    ["a dismissed checklist", { code: "SPPG-9" }, true],
  ])("reads none of the five lists for %s", (_, profile, dismissed) => {
    if (dismissed) localStorage.setItem(KEY, "true");
    Object.assign(data, { profile });
    render(<SetupChecklist />);
    expect(heading()).toBeNull();
    expect(listReads.count).toBe(0);
  });

  it("shows the done count and the bar for a new unit, and × hides it for good", () => {
    Object.assign(data, { profile: { code: "SPPG-9" }, schools: [1, 2] });
    render(<SetupChecklist />);
    expect(heading()).toBe("Setup Awal · 2/6");
    expect(screen.getByRole("progressbar").getAttribute("aria-valuenow")).toBe("33");
    expect(screen.getByText("Buka Supplier")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Tutup setup checklist" }));
    expect(heading()).toBeNull();
    expect(localStorage.getItem(KEY)).toBe("true");
  });

  it("neither draws nor stores anything for the demo profile", () => {
    Object.assign(data, {
      profile: { code: "SPPG-1101-024" },
      schools: [1],
      suppliers: [1],
      staff: [1],
      ingredients: [1],
      recipes: [1],
    });
    render(<SetupChecklist />);
    expect(heading()).toBeNull();
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it("stores the mark once every step is done, and stays hidden after", () => {
    Object.assign(data, {
      profile: { code: "SPPG-9" },
      schools: [1],
      suppliers: [1],
      staff: [1],
      ingredients: [1],
      recipes: [],
    });
    const view = render(<SetupChecklist />);
    expect(heading()).toBe("Setup Awal · 5/6");
    data.recipes = [1];
    act(() => view.rerender(<SetupChecklist />));
    expect(heading()).toBeNull();
    expect(localStorage.getItem(KEY)).toBe("true");
    data.recipes = [];
    act(() => view.rerender(<SetupChecklist />));
    expect(heading()).toBeNull();
  });

  it("decides nothing until every list has loaded", () => {
    data.loaded = false;
    render(<SetupChecklist />);
    expect(heading()).toBeNull();
    expect(localStorage.getItem(KEY)).toBeNull();
  });
});
