// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { BootGate } from "./BootGate";
import { resetStartupForTests, type StartupSteps } from "./startup";

afterEach(() => {
  cleanup();
  resetStartupForTests();
});

function steps(init: () => Promise<void>): StartupSteps {
  return { db: { init }, initPhotoStorage: async () => {}, isSeedSkipped: () => true, seeds: [] };
}

describe("BootGate", () => {
  it("runs start-up once under strict mode and then shows the app", async () => {
    let open!: () => void;
    const init = vi.fn(() => new Promise<void>((r) => (open = r)));
    const startAutoSync = vi.fn();
    vi.spyOn(console, "info").mockImplementation(() => {});
    render(
      <StrictMode>
        <BootGate steps={steps(init)} afterReady={{ startAutoSync, startAutoBackup: () => {} }}>
          <p>app</p>
        </BootGate>
      </StrictMode>,
    );
    expect(screen.getByText("Menyiapkan database lokal…")).toBeTruthy();
    expect(screen.getByText("First boot bisa makan ~2 detik")).toBeTruthy();
    await act(async () => open());
    expect(await screen.findByText("app")).toBeTruthy();
    expect(init).toHaveBeenCalledTimes(1);
    expect(startAutoSync).toHaveBeenCalledTimes(1);
  });

  it("shows the error view with the runtime, message and actions", async () => {
    (window as unknown as { __SORVEL_RUNTIME__: string }).__SORVEL_RUNTIME__ = "desktop-sqlite";
    const failure = new Error("SQL plugin gagal load sqlite:sorvel.db — table `budgets` already exists");
    const writeText = vi.fn(async () => {});
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    vi.spyOn(console, "error").mockImplementation(() => {});
    const reload = vi.fn();
    const startAutoSync = vi.fn();
    render(
      <BootGate
        steps={steps(() => Promise.reject(failure))}
        afterReady={{ startAutoSync, startAutoBackup: () => {} }}
        reload={reload}
      >
        <p>app</p>
      </BootGate>,
    );
    expect(await screen.findByText("Gagal inisialisasi database")).toBeTruthy();
    expect(screen.getByText(/Runtime terdeteksi:/).textContent).toBe("Runtime terdeteksi: desktop-sqlite");
    expect(screen.getByText(failure.message)).toBeTruthy();
    expect(screen.getByText("Stack trace")).toBeTruthy();
    fireEvent.click(screen.getByText("Salin Error"));
    expect(writeText).toHaveBeenCalledWith(
      `Runtime: desktop-sqlite\nError: ${failure.message}\n\nStack:\n${failure.stack}`,
    );
    fireEvent.click(screen.getByText("Coba lagi"));
    expect(reload).toHaveBeenCalledTimes(1);
    expect(startAutoSync).not.toHaveBeenCalled();
    expect(screen.queryByText("app")).toBeNull();
  });
});
