import { useState } from "react";
import { AGE_GROUP_LABEL, AGE_GROUPS, type AgeGroup } from "@/entities/recipe";
import { AKG_COMPLIANCE_THRESHOLD, AKG_PER_MEAL } from "@/shared/constants/akg";
import { formatNumber } from "@/shared/lib/format";
import { Button, FormField, FormGrid, FormGridFull, Input, Modal, Select, cn } from "@/shared/ui";
import { AKG_DEFAULTS, AKG_NUTRIENTS, akgResult, type AkgInputs, type AkgNutrient } from "../model/calculators";
import { roundHalfUp } from "@/shared/lib/round";

export interface CalculatorModalProps {
  open: boolean;
  onClose: () => void;
}

const STEP: Record<AkgNutrient, string | undefined> = { kcal: undefined, protein: "0.1", iron: "0.1", vitA: undefined };

export function AkgCalculatorModal({ open, onClose }: CalculatorModalProps) {
  // Kept while the screen lives, so a reopened dialog shows the last values.
  const [inputs, setInputs] = useState<AkgInputs>(AKG_DEFAULTS);
  const result = akgResult(inputs);
  const targets = AKG_PER_MEAL[inputs.group];
  const groupLabel = AGE_GROUP_LABEL[inputs.group];

  return (
    <Modal
      open={open}
      onClose={onClose}
      title="Kalkulator AKG"
      description="Hitung skor AKG dari 4 nutrient kunci untuk validasi menu eksperimental"
      size="md"
      footer={
        <Button variant="secondary" onClick={onClose}>
          Tutup
        </Button>
      }
    >
      <div className="qt-calc">
        <FormGrid>
          <FormGridFull>
            <FormField label="Kelompok Usia">
              <Select
                value={inputs.group}
                onChange={(e) => setInputs({ ...inputs, group: e.target.value as AgeGroup })}
              >
                {AGE_GROUPS.map((g) => (
                  <option key={g} value={g}>
                    {AGE_GROUP_LABEL[g]}
                  </option>
                ))}
              </Select>
            </FormField>
          </FormGridFull>
          {AKG_NUTRIENTS.map((n) => (
            <FormField key={n.key} label={n.field} hint={`Target ${formatNumber(targets[n.key])}`}>
              <Input
                type="number"
                inputMode="decimal"
                step={STEP[n.key]}
                value={inputs[n.key]}
                onChange={(e) => setInputs({ ...inputs, [n.key]: e.target.value })}
              />
            </FormField>
          ))}
        </FormGrid>

        <div className={cn("qt-result", result.meets ? "qt-result--good" : "qt-result--warn")} data-testid="akg-result">
          <div>
            <p className="qt-result__label">Skor AKG · {groupLabel}</p>
            <p className="qt-result__value display" data-testid="akg-score">
              {result.score}%
            </p>
          </div>
          <p className="qt-result__verdict" data-testid="akg-verdict">
            {result.verdict}
          </p>
        </div>

        <ul className="qt-bars">
          {result.rows.map((row) => (
            <li key={row.key} className="qt-bar" data-nutrient={row.key}>
              <div className="qt-bar__head">
                <span className="qt-bar__label">{row.label}</span>
                <span className="qt-bar__value num" data-testid={`akg-row-${row.key}`}>
                  {formatNumber(row.value)} / {formatNumber(row.target)} {row.unit} ({roundHalfUp(row.share)}%)
                </span>
              </div>
              <div className="qt-bar__track">
                <div
                  className={cn("qt-bar__fill", row.good ? "qt-bar__fill--good" : "qt-bar__fill--warn")}
                  style={{ width: `${row.fill}%` }}
                />
              </div>
            </li>
          ))}
        </ul>
        <p className="qt-footnote">
          Skor AKG = rata-rata persentase pemenuhan 4 nutrient kunci (kalori, protein, zat besi, vitamin A) terhadap
          target per porsi kelompok usia. Ambang Juknis: ≥{AKG_COMPLIANCE_THRESHOLD}%.
        </p>
      </div>
    </Modal>
  );
}
