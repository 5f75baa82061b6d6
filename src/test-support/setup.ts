// Vitest setup: the suites share the machine with builds, browsers and each other, so every wait for
// a redraw or a stored change gets one budget that a busy two-core machine meets, set here once
// instead of at each call (testing-library's default is 1 s, Vitest's `vi.waitFor` 1 s too).
import { configure } from "@testing-library/react";
import { vi } from "vitest";

const WAIT_TIMEOUT_MS = 10_000;

configure({ asyncUtilTimeout: WAIT_TIMEOUT_MS });

type WaitOptions = number | { timeout?: number; interval?: number } | undefined;
const withBudget = (options: WaitOptions) =>
  typeof options === "number" ? options : { timeout: WAIT_TIMEOUT_MS, ...options };

const waitFor = vi.waitFor.bind(vi);
const waitUntil = vi.waitUntil.bind(vi);
vi.waitFor = ((callback, options) => waitFor(callback, withBudget(options))) as typeof vi.waitFor;
vi.waitUntil = ((callback, options) => waitUntil(callback, withBudget(options))) as typeof vi.waitUntil;
