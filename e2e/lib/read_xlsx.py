"""Reads an XLSX workbook with openpyxl and prints its sheets as JSON for the tests:
{"sheets": [{"name", "rows"}], "dateCells": n}. Numbers stay numbers, text stays text."""
import datetime
import json
import sys

from openpyxl import load_workbook


def main(path):
    wb = load_workbook(path)
    sheets = []
    dates = 0
    for ws in wb.worksheets:
        rows = []
        for row in ws.iter_rows():
            cells = []
            for c in row:
                if isinstance(c.value, (datetime.date, datetime.datetime)) or c.is_date:
                    dates += 1
                cells.append(c.value)
            rows.append(cells)
        sheets.append({"name": ws.title, "rows": rows})
    json.dump({"sheets": sheets, "dateCells": dates}, sys.stdout, default=str, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
