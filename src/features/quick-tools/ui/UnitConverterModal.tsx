import { useState } from "react";
import { ArrowRight } from "lucide-react";
import { Button, FormField, Input, Modal, Select } from "@/shared/ui";
import {
  UNITS,
  convertUnit,
  formatConverted,
  numberOrZero,
  toUnitAfter,
  unitOf,
  unitsOfKind,
  type UnitValue,
} from "../model/calculators";
import type { CalculatorModalProps } from "./AkgCalculatorModal";

export function UnitConverterModal({ open, onClose }: CalculatorModalProps) {
  const [from, setFrom] = useState<UnitValue>("kg");
  const [valueText, setValueText] = useState("1");
  const [to, setTo] = useState<UnitValue>("g");
  const result = convertUnit(numberOrZero(valueText), from, to);

  const changeFrom = (next: UnitValue) => {
    setFrom(next);
    setTo(toUnitAfter(next, to));
  };

  return (
    <Modal
      open={open}
      onClose={onClose}
      title="Konversi Satuan"
      description="Weight & volume — untuk skala produksi resep"
      size="md"
      footer={
        <Button variant="secondary" onClick={onClose}>
          Tutup
        </Button>
      }
    >
      <div className="qt-calc">
        <div className="qt-convert">
          <FormField label="Dari">
            <Select value={from} onChange={(e) => changeFrom(e.target.value as UnitValue)}>
              {UNITS.map((u) => (
                <option key={u.value} value={u.value}>
                  {u.label}
                </option>
              ))}
            </Select>
          </FormField>
          <FormField label="Nilai">
            <Input
              type="number"
              inputMode="decimal"
              min={0}
              step={0.001}
              value={valueText}
              onChange={(e) => setValueText(e.target.value)}
            />
          </FormField>
          <ArrowRight className="qt-convert__arrow" size={16} aria-hidden="true" />
          <FormField label="Ke">
            <Select value={to} onChange={(e) => setTo(e.target.value as UnitValue)}>
              {unitsOfKind(unitOf(from).kind).map((u) => (
                <option key={u.value} value={u.value}>
                  {u.label}
                </option>
              ))}
            </Select>
          </FormField>
        </div>
        <div className="qt-result qt-result--neutral">
          <p className="qt-result__label">Hasil</p>
          <p className="qt-result__value display num" data-testid="unit-result">
            {formatConverted(result, to)}
          </p>
        </div>
        <div className="qt-refs">
          <div className="qt-ref">
            <p className="qt-ref__title">Weight</p>
            <p>1 kg = 1.000 g</p>
            <p>1 g = 1.000 mg</p>
          </div>
          <div className="qt-ref">
            <p className="qt-ref__title">Volume</p>
            <p>1 L = 1.000 ml</p>
            <p>1 sdm = 15 ml · 1 sdt = 5 ml</p>
          </div>
        </div>
        <p className="qt-footnote">
          Konversi gram ↔ ml butuh massa jenis (densitas) bahan dari tabel komposisi pangan atau panduan dapur, jadi
          tidak disediakan di sini.
        </p>
      </div>
    </Modal>
  );
}
