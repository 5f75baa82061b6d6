/**
 * Lets the page draw and handle input before the next slice of a long job: a task of its own,
 * posted to a channel (a timer of 0 ms waits 4 ms once nested, for every slice).
 */
export function yieldToPage(): Promise<void> {
  return new Promise((resolve) => {
    if (typeof MessageChannel === "undefined") {
      setTimeout(resolve, 0);
      return;
    }
    const { port1, port2 } = new MessageChannel();
    port1.onmessage = () => {
      port1.close();
      resolve();
    };
    port2.postMessage(null);
  });
}
