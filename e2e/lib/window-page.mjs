// What the window tests run in the page. A function handed to WebDriver is sent as its source, so
// it can reach nothing of this module; `inPage` sends the helpers below with it, and a function
// it runs may call them by name (imported here, so the linter knows them).

/** Waits `n` frames. */
export async function frames(n) {
  for (let i = 0; i < n; i++) await new Promise((r) => requestAnimationFrame(r));
}

/**
 * Runs `step` once a frame until `still` frames in a row report no change (`step` answers true
 * when something changed, or it changed something), or 3000 frames have passed.
 */
export async function untilStill(step, still = 5) {
  for (let calm = 0, n = 0; calm < still && n < 3000; n++) {
    calm = step() ? 0 : calm + 1;
    await frames(1);
  }
}

/** Reads `read()` once a frame until it answers the same (===) `still` times in a row; returns that. */
export async function untilSame(read, still = 5) {
  let last;
  await untilStill(() => {
    const now = read();
    const changed = now !== last;
    last = now;
    return changed;
  }, still);
  return last;
}

/**
 * The boxes around `el` that scroll it along `axis` ("x" or "y"), innermost first: those whose
 * overflow there is auto or scroll, and the document's own scroller; with `room` only those with
 * more to show than they have room for.
 */
export function scrollersAround(el, axis, room = true) {
  const found = [];
  for (let box = el.parentElement; box; box = box.parentElement) {
    const overflow = getComputedStyle(box)[axis === "x" ? "overflowX" : "overflowY"];
    if (overflow !== "auto" && overflow !== "scroll" && box !== document.scrollingElement) continue;
    const more = axis === "x" ? box.scrollWidth - box.clientWidth : box.scrollHeight - box.clientHeight;
    if (!room || more > 1) found.push(box);
  }
  return found;
}

const HELPERS = [frames, untilStill, untilSame, scrollersAround].map(String).join("\n");

/** Runs `fn` in the page with `args` (values, or elements) and the helpers above; answers what it returns. */
export function inPage(driver, fn, ...args) {
  return driver.executeScript(`${HELPERS}\nreturn (${fn}).apply(null, arguments);`, ...args);
}
