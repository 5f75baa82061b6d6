/** One label-value line of a label. */
export interface LabelField {
  label: string;
  value: string;
}

/** One label; every text is plain text and is escaped into the page. */
export interface LabelInput {
  title: string;
  subtitle?: string;
  tag?: string;
  primary?: string;
  rows: LabelField[];
  footer?: string;
  /** The page's title (window title, print document name); the title when absent. */
  docTitle?: string;
}

/** & first, so the entities written for the other characters are not escaped twice. */
export function escapeHtml(text: string): string {
  return String(text)
    .replace(/&/g, "&amp;")
    .replace(/</g, "&lt;")
    .replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;")
    .replace(/'/g, "&#39;");
}

const STYLE = `
*{margin:0;padding:0;box-sizing:border-box}
body{font-family:-apple-system,BlinkMacSystemFont,'Segoe UI',Roboto,sans-serif;color:#0a0a0a;background:#fff;padding:12px}
.label-page{width:100%;margin-bottom:12px;page-break-after:always;break-after:page}
.label-page.is-last{page-break-after:auto;break-after:auto}
.label{width:100%;max-width:380px;margin:0 auto;border:2px solid #0a0a0a;padding:14px;background:#fff}
.label-head{display:flex;justify-content:space-between;align-items:flex-start;gap:10px;margin-bottom:10px}
.label-title{font-size:16px;font-weight:800;line-height:1.2;letter-spacing:-0.02em}
.label-subtitle{font-size:10px;color:#555;margin-top:2px}
.label-tag{font-size:9px;font-weight:800;letter-spacing:0.08em;text-transform:uppercase;padding:3px 6px;border:1.5px solid #0a0a0a;border-radius:3px;flex-shrink:0}
.label-primary{font-size:14px;font-weight:800;padding:8px 0;border-top:1px dashed #0a0a0a;border-bottom:1px dashed #0a0a0a;margin-bottom:8px}
.label-rows{width:100%;border-collapse:collapse;border-spacing:0;font-family:'JetBrains Mono','Courier New',monospace;font-size:10px}
.label-rows td{padding:3px 0;vertical-align:top}
.label-rows td.k{width:90px;text-transform:uppercase;font-size:8px;font-weight:600;color:#555;letter-spacing:0.05em}
.label-rows td.v{font-weight:700;color:#0a0a0a}
.label-footer{font-size:8px;color:#888;text-align:center;margin-top:10px;padding-top:8px;border-top:1px solid #ddd}
.actions{display:flex;justify-content:center;gap:8px;margin-top:16px}
.actions button{font-size:12px;font-weight:600;padding:8px 14px;border-radius:6px;border:none;cursor:pointer}
.btn-print{background:#16a34a;color:#fff}
.btn-close{background:#e7e5e4;color:#1c1917}
@media print{
body{padding:0}
.label-page{margin-bottom:0}
.label{border-color:#000}
.actions{display:none}
}
`;

function labelBlock(label: LabelInput, last: boolean): string {
  const e = escapeHtml;
  const head =
    `<div class="label-head"><div>` +
    `<h1 class="label-title">${e(label.title)}</h1>` +
    (label.subtitle !== undefined ? `<p class="label-subtitle">${e(label.subtitle)}</p>` : "") +
    `</div>` +
    (label.tag !== undefined ? `<span class="label-tag">${e(label.tag)}</span>` : "") +
    `</div>`;
  const primary = label.primary !== undefined ? `<div class="label-primary">${e(label.primary)}</div>` : "";
  const rows = label.rows
    .map((r) => `<tr><td class="k">${e(r.label)}</td><td class="v">${e(r.value)}</td></tr>`)
    .join("");
  const footer = label.footer !== undefined ? `<p class="label-footer">${e(label.footer)}</p>` : "";
  return (
    `<div class="label-page${last ? " is-last" : ""}"><div class="label">` +
    head +
    primary +
    `<table class="label-rows"><tbody>${rows}</tbody></table>` +
    footer +
    `</div></div>`
  );
}

/** The whole self-contained page for one or more labels, one label per printed page. */
export function buildLabelPage(labels: readonly LabelInput[], pageTitle: string): string {
  const blocks = labels.map((l, i) => labelBlock(l, i === labels.length - 1)).join("");
  return (
    `<!DOCTYPE html><html lang="id"><head><meta charset="UTF-8">` +
    `<meta name="viewport" content="width=device-width, initial-scale=1">` +
    `<title>${escapeHtml(pageTitle)}</title><style>${STYLE}</style></head><body>` +
    blocks +
    `<div class="actions">` +
    `<button type="button" class="btn-print" onclick="window.print()">Cetak Sekarang</button>` +
    `<button type="button" class="btn-close" onclick="window.close()">Tutup</button>` +
    `</div></body></html>`
  );
}

const SINGLE = { features: "width=440,height=640", delayMs: 250 };
const MANY = { features: "width=480,height=720", delayMs: 300 };

function openAndPrint(html: string, { features, delayMs }: typeof SINGLE): boolean {
  // No await before this point: pop-ups are allowed only inside the user's click.
  const popup = window.open("", "_blank", features);
  if (!popup) return false;
  // The page is built from record text; cut its way back to the main window before writing.
  try {
    popup.opener = null;
  } catch {
    // Some engines make the property read-only; the page is escaped either way.
  }
  popup.document.open();
  popup.document.write(html);
  popup.document.close();
  popup.focus();
  setTimeout(() => {
    try {
      popup.print();
    } catch {
      // Closed meanwhile: "Cetak Sekarang" is still there if it was not.
    }
  }, delayMs);
  return true;
}

/** Prints one label; false when the web view refused the print window. Call from a click. */
export function openPrintLabel(label: LabelInput): boolean {
  return openAndPrint(buildLabelPage([label], label.docTitle ?? label.title), SINGLE);
}

/** Prints several labels, one per page; an empty list opens nothing and succeeds. */
export function openPrintLabels(labels: readonly LabelInput[], pageTitle: string): boolean {
  if (labels.length === 0) return true;
  return openAndPrint(buildLabelPage(labels, pageTitle), MANY);
}
