// @vitest-environment jsdom
import {
  createMemoryHistory,
  createRootRoute,
  createRoute,
  createRouter,
  Outlet,
  RouterProvider,
} from "@tanstack/react-router";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { RouteErrorView, RouteNotFoundView, routeErrorDescription } from "./RouterViews";

afterEach(cleanup);

describe("router views", () => {
  it.each([
    [
      new Error("Tabel hilang"),
      "Tabel hilang — coba refresh halaman atau pulihkan ke dashboard. Kalau ulang, screenshot pesan ini supaya bisa di-trace.",
    ],
    [new Error(""), "Terjadi kesalahan tak terduga. Coba refresh halaman atau kembali ke dashboard."],
    ["plain", "Terjadi kesalahan tak terduga. Coba refresh halaman atau kembali ke dashboard."],
  ])("describes %o", (error, text) => {
    expect(routeErrorDescription(error)).toBe(text);
  });

  it("shows the error view and renders the screen again on Coba lagi", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(console, "warn").mockImplementation(() => {});
    let failing = true;
    function Flaky() {
      if (failing) throw new Error("render gagal");
      return <p>layar pulih</p>;
    }
    const root = createRootRoute({
      component: Outlet,
      errorComponent: RouteErrorView,
      notFoundComponent: RouteNotFoundView,
    });
    const flaky = createRoute({ getParentRoute: () => root, path: "/", component: Flaky });
    const router = createRouter({
      routeTree: root.addChildren([flaky]),
      history: createMemoryHistory({ initialEntries: ["/"] }),
      defaultErrorComponent: RouteErrorView,
    });
    render(<RouterProvider router={router} />);
    expect(await screen.findByText("Sesuatu tidak beres")).toBeTruthy();
    expect(screen.getByText(/^render gagal — coba refresh/)).toBeTruthy();
    expect(screen.getByText("Ke Dashboard")).toBeTruthy();
    failing = false;
    await act(async () => fireEvent.click(screen.getByText("Coba lagi")));
    expect(await screen.findByText("layar pulih")).toBeTruthy();
  });

  it("shows the not-found view for a path outside the table", async () => {
    const root = createRootRoute({ component: Outlet, notFoundComponent: RouteNotFoundView });
    const home = createRoute({ getParentRoute: () => root, path: "/", component: () => <p>home</p> });
    const router = createRouter({
      routeTree: root.addChildren([home]),
      history: createMemoryHistory({ initialEntries: ["/operations"] }),
    });
    render(<RouterProvider router={router} />);
    expect(await screen.findByText("Halaman tidak ditemukan")).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByText("Kembali ke Dashboard")));
    expect(await screen.findByText("home")).toBeTruthy();
  });
});
