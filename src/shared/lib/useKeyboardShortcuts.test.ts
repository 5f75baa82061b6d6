import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createShortcutHandler } from "./useKeyboardShortcuts";

interface FakeKey {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  target: unknown;
  defaultPrevented: boolean;
  preventDefault(): void;
}

function press(keys: string): FakeKey {
  // "ctrl+g": modifiers joined to the key with "+".
  const parts = keys.split("+");
  const key = parts.pop() as string;
  const e: FakeKey = {
    key,
    ctrlKey: parts.includes("ctrl"),
    metaKey: parts.includes("meta"),
    altKey: parts.includes("alt"),
    shiftKey: parts.includes("shift"),
    target: { tagName: "BODY", isContentEditable: false },
    defaultPrevented: false,
    preventDefault() {
      this.defaultPrevented = true;
    },
  };
  return e;
}

describe("keyboard shortcuts", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function run(sequence: string[]) {
    const fired: string[] = [];
    const handler = createShortcutHandler({
      "g d": () => fired.push("dash"),
      "g m": () => fired.push("menu"),
      "?": () => fired.push("help"),
    });
    const prevented: string[] = [];
    for (const step of sequence) {
      if (step.startsWith("wait:")) {
        vi.advanceTimersByTime(Number(step.slice(5)));
        continue;
      }
      const [where, keys] = step.includes(":") ? step.split(":") : ["body", step];
      const e = press(keys);
      if (where !== "body")
        e.target =
          where === "editable" ? { tagName: "DIV", isContentEditable: true } : { tagName: where.toUpperCase() };
      handler.handle(e as unknown as KeyboardEvent);
      if (e.defaultPrevented) prevented.push(step);
    }
    handler.dispose();
    return { fired, prevented };
  }

  it.each([
    ["g then d", ["g", "d"], ["dash"]],
    ["g, 1499 ms, d", ["g", "wait:1499", "d"], ["dash"]],
    ["g, 2 s pause, d", ["g", "wait:2000", "d"], []],
    ["g x leaves nothing pending", ["g", "x", "d"], []],
    ["g g d does nothing", ["g", "g", "d"], []],
    ["g then capital D", ["g", "D"], []],
    ["Shift after g clears the prefix", ["g", "Shift", "d"], []],
    ["? with shift works", ["shift+?"], ["help"]],
    ["ctrl+g does not start a prefix", ["ctrl+g", "d"], []],
    ["meta and alt are ignored", ["meta+g", "alt+g", "d"], []],
    ["typing in an input", ["input:g", "input:d"], []],
    ["textarea, select and editable", ["textarea:g", "select:?", "editable:?"], []],
    ["a miss then a full combination", ["g", "x", "g", "m"], ["menu"]],
  ])("%s", (_name, seq, fired) => {
    expect(run(seq).fired).toEqual(fired);
  });

  it("suppresses the default only for keys that ran an action", () => {
    expect(run(["g", "d", "g", "x", "?"]).prevented).toEqual(["d", "?"]);
  });

  it("dispose clears a pending prefix and its timer", () => {
    const fired: string[] = [];
    const handler = createShortcutHandler({ "g d": () => fired.push("d") });
    handler.handle(press("g") as unknown as KeyboardEvent);
    handler.dispose();
    expect(vi.getTimerCount()).toBe(0);
    handler.handle(press("d") as unknown as KeyboardEvent);
    expect(fired).toEqual([]);
  });
});
