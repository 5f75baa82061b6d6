import { useCallback, useEffect, useLayoutEffect, useRef, type RefObject } from "react";
import { observeElementOffset } from "@tanstack/react-virtual";
import { FREE, nextHold, pinsEnd, type EndEvent, type EndHold } from "./endHold";

/** How long after the box last scrolled up rows measured above the view leave its scroll alone. */
const UPWARD_HOLD_MS = 1000;

/** Keys that move a scroll box up. */
const UP_KEYS = new Set(["ArrowUp", "PageUp", "Home"]);

/** The largest scroll offset of the box. */
const maxTop = (box: HTMLElement) => box.scrollHeight - box.clientHeight;

/** Ends kept of a box's past lengths: a few dozen at most while the rows at its end are measured. */
const ENDS_KEPT = 64;

export interface EndHoldControls {
  /** Brings the box to its end and holds it there (End). */
  toEnd: () => void;
  /** Brings the box to its top (Home). */
  toStart: () => void;
  /**
   * Whether the list may scroll the box to keep its rows still when a row above the view turns
   * out taller or shorter than its estimate: not while the end is held, and not while the box
   * moves up (that write would stop a smooth scroll, Page Up, where it stands).
   */
  adjustsAbove: () => boolean;
  /**
   * The list's reader of the box's offset (its `observeElementOffset`): each offset it takes in,
   * from a scroll event or from its timer that reads the box once scrolling seems to have
   * stopped, is judged for the end first, before the list draws and measures the rows there.
   */
  observeOffset: typeof observeElementOffset;
}

/**
 * Keeps a box brought to its end at its true end while the rows there are measured and while the
 * box or the page changes size, however late those changes come, until the user moves up. The
 * state is `EndHold`; what moves it are the user's inputs and the offsets the list reads. Those are
 * judged as the list takes them in: on a busy machine its timer reads a dragged thumb's end before
 * the scroll event for it comes, and the rows it then draws and measures there would move the end
 * away before a listener of our own heard of it.
 */
export function useEndHold(boxRef: RefObject<HTMLDivElement | null>): EndHoldControls {
  const hold = useRef<EndHold>(FREE);
  const upwardAt = useRef(-Infinity);
  // The ends the box had since its last scroll (since the press, in a drag). The engine places
  // the box by its length when it scrolls, and the list may grow before the scroll is heard (the
  // rows brought into view drawn and measured first, on a busy machine most of all), so a place
  // at one of those ends is the box brought to its end.
  const ends = useRef<number[]>([]);
  const noteEnd = useCallback((box: HTMLElement) => {
    const end = maxTop(box);
    const kept = ends.current;
    if (!kept.includes(end)) kept.push(end);
    if (kept.length > ENDS_KEPT) kept.shift();
  }, []);
  const atEnd = useCallback((box: HTMLElement) => {
    const top = box.scrollTop;
    if (top <= 0) return false;
    return top >= maxTop(box) - 2 || ends.current.some((end) => Math.abs(top - end) <= 1);
  }, []);

  const pin = useCallback(() => {
    const box = boxRef.current;
    if (!box || !pinsEnd(hold.current)) return;
    const end = maxTop(box);
    if (box.scrollTop < end - 1) box.scrollTop = end;
  }, [boxRef]);

  const send = useCallback((event: EndEvent) => {
    hold.current = nextHold(hold.current, event);
  }, []);

  const lastTop = useRef(0);
  const judge = useCallback(() => {
    const box = boxRef.current;
    if (!box) return;
    if (box.scrollTop < lastTop.current) upwardAt.current = performance.now();
    lastTop.current = box.scrollTop;
    send({ type: "scroll", atEnd: atEnd(box) });
    if (hold.current.mode !== "dragging") ends.current = [];
    noteEnd(box);
    pin();
  }, [boxRef, send, atEnd, noteEnd, pin]);

  const observeOffset = useCallback<typeof observeElementOffset>(
    (instance, cb) =>
      observeElementOffset(instance, (offset, isScrolling) => {
        judge();
        // The hold may have moved the box: the list takes in where it is now.
        cb(boxRef.current?.scrollTop ?? offset, isScrolling);
      }),
    [boxRef, judge],
  );

  useEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    const up = () => {
      upwardAt.current = performance.now();
      send({ type: "up" });
    };
    const onWheel = (e: WheelEvent) => {
      if (e.deltaY < 0) up();
    };
    const onKey = (e: KeyboardEvent) => {
      if (UP_KEYS.has(e.key) || (e.key === " " && e.shiftKey)) up();
    };
    let touchY: number | null = null;
    const onTouchStart = (e: TouchEvent) => {
      touchY = e.touches[0]?.clientY ?? null;
    };
    const onTouchMove = (e: TouchEvent) => {
      const y = e.touches[0]?.clientY;
      if (y === undefined || touchY === null) return;
      // A finger drawn down moves the list up.
      if (y > touchY) up();
      touchY = y;
    };
    // A press on the box itself is on one of its bars: a drag of the thumb (or a page step on the
    // track) until the pointer is up.
    const onPointerDown = (e: PointerEvent) => {
      if (e.target !== box) return;
      ends.current = [];
      noteEnd(box);
      send({ type: "press" });
      const release = () => {
        window.removeEventListener("pointerup", release, true);
        window.removeEventListener("pointercancel", release, true);
        send({ type: "release", atEnd: atEnd(box) });
        pin();
      };
      window.addEventListener("pointerup", release, true);
      window.addEventListener("pointercancel", release, true);
    };
    box.addEventListener("wheel", onWheel, { passive: true });
    box.addEventListener("keydown", onKey);
    box.addEventListener("touchstart", onTouchStart, { passive: true });
    box.addEventListener("touchmove", onTouchMove, { passive: true });
    box.addEventListener("pointerdown", onPointerDown);
    return () => {
      box.removeEventListener("wheel", onWheel);
      box.removeEventListener("keydown", onKey);
      box.removeEventListener("touchstart", onTouchStart);
      box.removeEventListener("touchmove", onTouchMove);
      box.removeEventListener("pointerdown", onPointerDown);
    };
  }, [boxRef, send, pin, atEnd, noteEnd]);

  // After every drawing: rows measured, or the box or what it scrolls resized, moved the end.
  useLayoutEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    pin();
    noteEnd(box);
  });

  const toEnd = useCallback(() => {
    const box = boxRef.current;
    if (!box) return;
    send({ type: "end" });
    box.scrollTop = maxTop(box);
  }, [boxRef, send]);

  const toStart = useCallback(() => {
    const box = boxRef.current;
    if (!box) return;
    send({ type: "up" });
    box.scrollTop = 0;
  }, [boxRef, send]);

  const adjustsAbove = useCallback(
    () => hold.current.mode === "free" && performance.now() - upwardAt.current > UPWARD_HOLD_MS,
    [],
  );

  return { toEnd, toStart, adjustsAbove, observeOffset };
}
