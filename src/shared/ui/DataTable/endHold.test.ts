import { describe, expect, it } from "vitest";
import { FREE, nextHold, pinsEnd, type EndEvent, type EndHold } from "./endHold";

const held: EndHold = { mode: "held" };
const dragging = (reached: boolean): EndHold => ({ mode: "dragging", reached });

describe("the end hold", () => {
  it.each<{ name: string; from: EndHold; events: EndEvent[]; to: EndHold }>([
    { name: "a scroll to the end holds it", from: FREE, events: [{ type: "scroll", atEnd: true }], to: held },
    { name: "a scroll elsewhere leaves it free", from: FREE, events: [{ type: "scroll", atEnd: false }], to: FREE },
    { name: "End holds it from anywhere", from: FREE, events: [{ type: "end" }], to: held },
    {
      name: "a place short of the end that the user did not ask for keeps the hold",
      from: held,
      events: [{ type: "scroll", atEnd: false }],
      to: held,
    },
    { name: "the user moving up lets go", from: held, events: [{ type: "up" }], to: FREE },
    {
      name: "a drag from the end keeps it while the engine writes ends it knew",
      from: held,
      events: [{ type: "press" }, { type: "scroll", atEnd: true }],
      to: dragging(true),
    },
    {
      name: "a drag moved up from the end lets go",
      from: held,
      events: [{ type: "press" }, { type: "scroll", atEnd: false }, { type: "release", atEnd: false }],
      to: FREE,
    },
    {
      name: "a drag that reached the end holds it once let go, however the list grew since",
      from: FREE,
      events: [{ type: "press" }, { type: "scroll", atEnd: true }, { type: "release", atEnd: false }],
      to: held,
    },
    {
      name: "a drag whose end is heard only at the release holds it",
      from: FREE,
      events: [{ type: "press" }, { type: "release", atEnd: true }],
      to: held,
    },
    {
      name: "a drag back down to the end after moving up reaches it again",
      from: held,
      events: [{ type: "press" }, { type: "scroll", atEnd: false }, { type: "scroll", atEnd: true }],
      to: dragging(true),
    },
    {
      name: "the wheel up during a drag lets go of the end",
      from: held,
      events: [{ type: "press" }, { type: "up" }, { type: "release", atEnd: false }],
      to: FREE,
    },
  ])("$name", ({ from, events, to }) => {
    expect(events.reduce(nextHold, from)).toEqual(to);
  });

  it.each([
    { hold: FREE, pins: false },
    { hold: held, pins: true },
    { hold: dragging(false), pins: false },
    { hold: dragging(true), pins: true },
  ])("$hold.mode (reached: $hold.reached) pins the end: $pins", ({ hold, pins }) => {
    expect(pinsEnd(hold)).toBe(pins);
  });
});
