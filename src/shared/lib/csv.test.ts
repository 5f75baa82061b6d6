import { describe, expect, it } from "vitest";
import { buildCsvExport, buildCsvTemplate, csvBlob, parseCsv, splitCsvLine } from "./csv";

describe("parseCsv", () => {
  it("reads a BOM + CRLF file exactly like the plain LF file", () => {
    const plain = "nama,jumlah\nA,1\nB,2\n";
    const windows = "\uFEFFnama,jumlah\r\nA,1\r\nB,2\r\n";
    expect(parseCsv(windows)).toEqual(parseCsv(plain));
    expect(parseCsv(plain)).toEqual({
      headers: ["nama", "jumlah"],
      rows: [
        { nama: "A", jumlah: "1" },
        { nama: "B", jumlah: "2" },
      ],
      rawLineNumbers: [2, 3],
    });
  });

  it("lower-cases and trims the headers; the later of two equal headers wins", () => {
    const r = parseCsv(" Jumlah ,NAMA,nama\n5,first,second");
    expect(r.headers).toEqual(["jumlah", "nama", "nama"]);
    expect(r.rows[0]).toEqual({ jumlah: "5", nama: "second" });
  });

  it("fills short rows with empty text and drops extra cells", () => {
    const r = parseCsv("a,b,c\n1\n1,2,3,4,5");
    expect(r.rows).toEqual([
      { a: "1", b: "", c: "" },
      { a: "1", b: "2", c: "3" },
    ]);
  });

  it("skips blank and all-empty lines but counts them in line numbers", () => {
    const r = parseCsv("\n  \na,b\n1,2\n,,,\n\n3,4\n");
    expect(r.rows).toEqual([
      { a: "1", b: "2" },
      { a: "3", b: "4" },
    ]);
    expect(r.rawLineNumbers).toEqual([4, 7]);
  });

  it("gives no headers and no rows for an empty text", () => {
    expect(parseCsv("")).toEqual({ headers: [], rows: [], rawLineNumbers: [] });
  });
});

describe("splitCsvLine", () => {
  it.each([
    ["plain cells are trimmed", " a , b ,c ", ["a", "b", "c"]],
    ["a quoted cell keeps commas", '"Jl. Merdeka, No 1",x', ["Jl. Merdeka, No 1", "x"]],
    ["doubled quotes read as one", '"say ""hi""",x', ['say "hi"', "x"]],
    ["blanks inside quotes at the ends are trimmed", '"  padded  ",x', ["padded", "x"]],
    ["a quote after a blank is ordinary text, so its comma splits", 'a, "b,c"', ["a", '"b', 'c"']],
    ["a quote after other text is ordinary", 'ab"c,d', ['ab"c', "d"]],
    ["text after a closing quote joins the cell", '"ab"cd,e', ["abcd", "e"]],
    ["a semicolon is not a separator", "a;b,c", ["a;b", "c"]],
    ["an unclosed quote runs to the end of the line", '"a,b', ["a,b"]],
    ["an empty line is one empty cell", "", [""]],
    ["trailing comma adds an empty cell", "a,", ["a", ""]],
  ])("%s", (_label, line, cells) => {
    expect(splitCsvLine(line)).toEqual(cells);
  });
});

describe("buildCsvTemplate", () => {
  it("quotes only cells with comma, quote, CR or LF and ends every line with CRLF", () => {
    const text = buildCsvTemplate(
      ["a", "b", "c", "d"],
      [
        ["x,y", 'say "hi"', "line\nbreak", "cr\rhere"],
        ["plain", 12.5, null, undefined],
      ],
    );
    expect(text).toBe('a,b,c,d\r\n"x,y","say ""hi""","line\nbreak","cr\rhere"\r\nplain,12.5,,\r\n');
  });

  it("round-trips through the reader for cells without line breaks", () => {
    const rows = [["Nasi, ayam", 'isi "spesial"', "  ", "=1+1"]];
    const parsed = parseCsv(buildCsvTemplate(["a", "b", "c", "d"], rows));
    expect(parsed.rows[0]).toEqual({ a: "Nasi, ayam", b: 'isi "spesial"', c: "", d: "=1+1" });
  });

  it("leaves formula-looking text as it is in templates", () => {
    expect(buildCsvTemplate(["a"], [["=SUM(A1)"]])).toBe("a\r\n=SUM(A1)\r\n");
  });
});

describe("buildCsvExport", () => {
  it.each([
    ["=HYPERLINK(1)", "'=HYPERLINK(1)"],
    ["+62 812", "'+62 812"],
    ["-x", "'-x"],
    ["@cmd", "'@cmd"],
    ["\tTAB", "'\tTAB"],
    ["\rCR", '"\'\rCR"'],
    ["=a,b", '"\'=a,b"'],
    ["-5", "-5"],
    ["+1.5e3", "+1.5e3"],
    ["plain", "plain"],
    [-7, "-7"],
  ])("writes %j as %j", (value, written) => {
    expect(buildCsvExport(["h"], [[value]])).toBe(`h\r\n${written}\r\n`);
  });
});

describe("csvBlob", () => {
  it("starts with the UTF-8 byte-order mark and has the CSV media type", async () => {
    const blob = csvBlob("a\r\n");
    expect(blob.type).toBe("text/csv;charset=utf-8;");
    const bytes = new Uint8Array(await blob.arrayBuffer());
    expect([...bytes]).toEqual([0xef, 0xbb, 0xbf, 0x61, 0x0d, 0x0a]);
  });
});
