// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { buildLabelPage, escapeHtml, openPrintLabel, openPrintLabels, type LabelInput } from "./printLabel";

const NASTY = `<b>"Ayam" & 'Nasi'</b>`;

function parse(html: string): Document {
  return new DOMParser().parseFromString(html, "text/html");
}

const full: LabelInput = {
  title: `T ${NASTY}`,
  subtitle: `S ${NASTY}`,
  tag: `G ${NASTY}`,
  primary: `P ${NASTY}`,
  rows: [{ label: `L ${NASTY}`, value: `V ${NASTY}` }],
  footer: `F ${NASTY}`,
  docTitle: `D ${NASTY}`,
};

describe("label page", () => {
  it("escapes & first, then < > \" '", () => {
    expect(escapeHtml(`&lt; <a href="x">'</a>`)).toBe("&amp;lt; &lt;a href=&quot;x&quot;&gt;&#39;&lt;/a&gt;");
  });

  it("prints every text as text, the page title included", () => {
    const html = buildLabelPage([full], full.docTitle!);
    expect(html).not.toContain("<b>");
    const doc = parse(html);
    expect(doc.querySelectorAll("b")).toHaveLength(0);
    expect(doc.title).toBe(`D ${NASTY}`);
    const texts = [
      ".label-title",
      ".label-subtitle",
      ".label-tag",
      ".label-primary",
      "td.k",
      "td.v",
      ".label-footer",
    ].map((s) => doc.querySelector(s)?.textContent);
    expect(texts).toEqual(["T", "S", "G", "P", "L", "V", "F"].map((p) => `${p} ${NASTY}`));
    expect(doc.documentElement.lang).toBe("id");
  });

  it("leaves absent parts out and always has the rows table", () => {
    const doc = parse(buildLabelPage([{ title: "Hanya judul", rows: [] }], "Hanya judul"));
    for (const s of [".label-subtitle", ".label-tag", ".label-primary", ".label-footer"]) {
      expect(doc.querySelector(s), s).toBeNull();
    }
    expect(doc.querySelectorAll("table.label-rows")).toHaveLength(1);
    expect(doc.querySelectorAll("table.label-rows tr")).toHaveLength(0);
    expect(doc.querySelector(".label-title")?.textContent).toBe("Hanya judul");
  });

  it("breaks the page after every label but the last, buttons after the labels", () => {
    const labels = [1, 2, 3].map((n) => ({ title: `L${n}`, rows: [] }));
    const doc = parse(buildLabelPage(labels, "Tiga"));
    const pages = [...doc.querySelectorAll(".label-page")];
    expect(pages.map((p) => p.classList.contains("is-last"))).toEqual([false, false, true]);
    const style = doc.querySelector("style")!.textContent!;
    expect(style).toMatch(/\.label-page\{[^}]*break-after:page/);
    expect(style).toMatch(/\.label-page\.is-last\{[^}]*break-after:auto/);
    expect(pages[2].nextElementSibling?.className).toBe("actions");
    const buttons = [...doc.querySelectorAll(".actions button")].map((b) => b.textContent);
    expect(buttons).toEqual(["Cetak Sekarang", "Tutup"]);
    expect(style).toMatch(/@media print\{[^@]*\.actions\{display:none\}/);
  });
});

describe("opening the print window", () => {
  let popup: {
    opener: unknown;
    document: { open: ReturnType<typeof vi.fn>; write: ReturnType<typeof vi.fn>; close: ReturnType<typeof vi.fn> };
    focus: ReturnType<typeof vi.fn>;
    print: ReturnType<typeof vi.fn>;
  };
  let open: ReturnType<typeof vi.fn>;

  beforeEach(() => {
    vi.useFakeTimers();
    popup = {
      opener: window,
      document: { open: vi.fn(), write: vi.fn(), close: vi.fn() },
      focus: vi.fn(),
      print: vi.fn(),
    };
    open = vi.fn(() => popup);
    vi.stubGlobal("open", open);
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.useRealTimers();
  });

  it("writes one label, cuts the opener, then prints after 250 ms", () => {
    expect(openPrintLabel({ title: "Judul", rows: [] })).toBe(true);
    expect(open).toHaveBeenCalledWith("", "_blank", "width=440,height=640");
    expect(popup.opener).toBeNull();
    const html = popup.document.write.mock.calls[0][0] as string;
    expect(parse(html).title).toBe("Judul");
    expect(popup.document.close).toHaveBeenCalled();
    expect(popup.focus).toHaveBeenCalled();
    vi.advanceTimersByTime(249);
    expect(popup.print).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(popup.print).toHaveBeenCalledTimes(1);
  });

  it("ignores a print error of a window closed meanwhile", () => {
    popup.print.mockImplementation(() => {
      throw new Error("closed");
    });
    expect(openPrintLabel({ title: "x", rows: [] })).toBe(true);
    expect(() => vi.advanceTimersByTime(300)).not.toThrow();
  });

  it("prints several labels in a larger window after 300 ms, under the given title", () => {
    expect(
      openPrintLabels(
        [
          { title: "A", rows: [] },
          { title: "B", rows: [] },
        ],
        "Semua",
      ),
    ).toBe(true);
    expect(open).toHaveBeenCalledWith("", "_blank", "width=480,height=720");
    const doc = parse(popup.document.write.mock.calls[0][0] as string);
    expect(doc.title).toBe("Semua");
    expect(doc.querySelectorAll(".label")).toHaveLength(2);
    vi.advanceTimersByTime(299);
    expect(popup.print).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(popup.print).toHaveBeenCalled();
  });

  it("opens nothing for an empty list and reports success", () => {
    expect(openPrintLabels([], "Kosong")).toBe(true);
    expect(open).not.toHaveBeenCalled();
  });

  it("reports a refused window and writes nothing", () => {
    open.mockReturnValue(null);
    expect(openPrintLabel({ title: "x", rows: [] })).toBe(false);
    expect(openPrintLabels([{ title: "x", rows: [] }], "y")).toBe(false);
    expect(popup.document.write).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1000);
    expect(popup.print).not.toHaveBeenCalled();
  });
});
