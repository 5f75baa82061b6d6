/**
 * Where the box stands towards its end. `held`: it was brought to its end and stays there while
 * the rows there are measured and while it or the page changes size, until the user moves up.
 * `dragging`: its thumb is held by the pointer; `reached` tells whether the drag has the box at
 * its end.
 */
export type EndHold = { mode: "free" } | { mode: "held" } | { mode: "dragging"; reached: boolean };

export type EndEvent =
  /** The box scrolled; `atEnd`: to an end it had (see `useEndHold`). */
  | { type: "scroll"; atEnd: boolean }
  /** The user moved up: the wheel, a key that goes up, a finger, Home. */
  | { type: "up" }
  /** End, Ctrl+End. */
  | { type: "end" }
  /** The pointer pressed the box's bar, or let go of it. */
  | { type: "press" }
  | { type: "release"; atEnd: boolean };

export const FREE: EndHold = { mode: "free" };

/** The next state of the hold. */
export function nextHold(hold: EndHold, event: EndEvent): EndHold {
  switch (event.type) {
    case "up":
      return hold.mode === "dragging" ? { mode: "dragging", reached: false } : FREE;
    case "end":
      return { mode: "held" };
    case "press":
      return { mode: "dragging", reached: hold.mode === "held" };
    case "release":
      return (hold.mode === "dragging" && hold.reached) || event.atEnd ? { mode: "held" } : FREE;
    case "scroll":
      // A drag goes wherever the thumb is: a place short of every end the box had is the thumb
      // moved up. Otherwise only the user's own move up lets go of a held end.
      if (hold.mode === "dragging")
        return hold.reached === event.atEnd ? hold : { mode: "dragging", reached: event.atEnd };
      return hold.mode === "free" && event.atEnd ? { mode: "held" } : hold;
  }
}

/** Whether a box in this state is kept at its end. */
export const pinsEnd = (hold: EndHold) => hold.mode === "held" || (hold.mode === "dragging" && hold.reached);
