// The page's bridge to the host, injected before the interface's bundle runs.
// The transport that injects it first sets window.__SORVEL_BRIDGE_CONFIG__:
//   { transport: "webkit" | "http", token?: string }
(() => {
  // A window opened by the page (a print pop-up) shares this script but must never reach
  // the host through its opener: the link back is cut before the pop-up's own page runs.
  // The window main has no opener, so this changes nothing there.
  if (window.opener) window.opener = null;
  if (window.__SORVEL_HOST__) return;
  const config = window.__SORVEL_BRIDGE_CONFIG__ || { transport: "http" };
  const IPC = "/__ipc/";
  const channels = new Map();
  let nextChannel = 1;

  class Channel {
    constructor(onmessage) {
      this.id = nextChannel++;
      this.onmessage = onmessage || (() => {});
      channels.set(this.id, this);
    }
    toJSON() {
      return "__CHANNEL__:" + this.id;
    }
  }

  function emit(id, payload) {
    const ch = channels.get(id);
    if (ch) ch.onmessage(payload);
  }

  function settle(envelope) {
    if (envelope && Array.isArray(envelope.events)) {
      for (const [id, payload] of envelope.events) emit(id, payload);
    }
    if (envelope && envelope.ok) return envelope.value === undefined ? null : envelope.value;
    // A refusal is a plain text, never an error object.
    throw envelope && typeof envelope.error === "string" ? envelope.error : String(envelope);
  }

  // Large replies of the window's host arrive as the text of a script call, under the id that
  // the command's answer then names, instead of through the answer's body.
  const delivered = new Map();
  function deliver(id, text) {
    delivered.set(id, text);
  }

  async function replyText(res) {
    const id = res.headers.get("X-Sorvel-Delivered");
    if (id === null) return res.text();
    const text = delivered.get(id);
    delivered.delete(id);
    if (text === undefined) throw "host reply " + id + " was not delivered";
    return text;
  }

  async function postHttp(cmd, body, headers) {
    const h = Object.assign({}, headers);
    if (config.token) h["X-Sorvel-Token"] = config.token;
    const res = await fetch(IPC + encodeURIComponent(cmd), { method: "POST", body, headers: h });
    const text = await replyText(res);
    let envelope;
    try {
      envelope = JSON.parse(text);
    } catch {
      throw text || "host refused the request (HTTP " + res.status + ")";
    }
    return settle(envelope);
  }

  async function invoke(cmd, args, options) {
    const opts = options || {};
    const raw = args instanceof ArrayBuffer || ArrayBuffer.isView(args);
    if (raw) {
      const headers = Object.assign({ "Content-Type": "application/octet-stream" }, opts.headers);
      return postHttp(cmd, args, headers);
    }
    // Both transports POST to the own origin: the host answers only requests whose sender
    // it can tell apart, so a pop-up never gets an answer.
    const payload = JSON.stringify(args === undefined ? {} : args);
    return postHttp(cmd, payload, { "Content-Type": "application/json" });
  }

  function convertFileSrc(path) {
    return location.origin + "/__photo/" + encodeURIComponent(path);
  }

  const host = Object.freeze({ invoke, convertFileSrc, Channel, transport: config.transport });
  Object.defineProperty(window, "__SORVEL_HOST__", { value: host, configurable: false });
  Object.defineProperty(window, "__SORVEL_EMIT__", { value: emit, configurable: false });
  Object.defineProperty(window, "__SORVEL_DELIVER__", { value: deliver, configurable: false });
  Object.defineProperty(window, "__SORVEL_REPLY_TEXT__", { value: replyText, configurable: false });
})();
