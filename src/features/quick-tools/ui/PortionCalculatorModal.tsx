import { useState } from "react";
import { useRecipeWithIngredients, useRecipes } from "@/entities/recipe";
import { Button, FormField, FormGrid, Input, Modal, Select } from "@/shared/ui";
import { fixed2, portionResult, portionScale, portionTarget, rupiah } from "../model/calculators";
import type { CalculatorModalProps } from "./AkgCalculatorModal";

export function PortionCalculatorModal({ open, onClose }: CalculatorModalProps) {
  // Choice and target outlive the dialog, so a reopened calculator (also as cost per portion)
  // shows what it showed.
  const [recipeId, setRecipeId] = useState<string | null>(null);
  const [targetText, setTargetText] = useState("100");

  return (
    <Modal
      open={open}
      onClose={onClose}
      title="Kalkulator Porsi"
      description="Scale resep ke jumlah porsi target — auto-hitung bahan + biaya"
      size="lg"
      footer={
        <Button variant="secondary" onClick={onClose}>
          Tutup
        </Button>
      }
    >
      {open && (
        <PortionBody recipeId={recipeId} onRecipe={setRecipeId} targetText={targetText} onTarget={setTargetText} />
      )}
    </Modal>
  );
}

function PortionBody({
  recipeId,
  onRecipe,
  targetText,
  onTarget,
}: {
  recipeId: string | null;
  onRecipe: (id: string) => void;
  targetText: string;
  onTarget: (text: string) => void;
}) {
  const recipes = useRecipes();
  const list = recipes.data ?? [];
  // The first recipe until the user picks another (or the picked one is gone).
  const chosen = list.find((r) => r.id === recipeId) ?? list[0] ?? null;
  const detail = useRecipeWithIngredients(chosen?.id);
  const target = portionTarget(targetText);
  const loaded = detail.data && detail.data.recipe.id === chosen?.id ? detail.data : null;
  const result = loaded ? portionResult(loaded, target) : null;

  return (
    <div className="qt-calc">
      <FormGrid>
        <FormField label="Resep">
          <Select value={chosen?.id ?? ""} onChange={(e) => onRecipe(e.target.value)} disabled={list.length === 0}>
            {list.length === 0 && <option value="">{recipes.isPending ? "Memuat resep…" : "Belum ada resep"}</option>}
            {list.map((r) => (
              <option key={r.id} value={r.id}>
                {r.name}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="Jumlah Porsi Target" hint={`Resep base: ${chosen ? `${chosen.baseServingSize} porsi` : "—"}`}>
          <Input
            type="number"
            inputMode="numeric"
            min={1}
            value={targetText}
            onChange={(e) => onTarget(e.target.value)}
          />
        </FormField>
      </FormGrid>

      {chosen && (
        <>
          <div className="qt-scale" data-testid="portion-scale">
            <span className="qt-scale__value display num">
              Skala: {fixed2(portionScale(target, chosen.baseServingSize))}×
            </span>
            <span className="qt-scale__sub">
              {target} dari {chosen.baseServingSize} porsi base
            </span>
          </div>
          {result && result.lines.length > 0 ? (
            <div className="qt-table-wrap">
              <table className="qt-table" data-testid="portion-table">
                <thead>
                  <tr>
                    <th>Bahan</th>
                    <th className="qt-num">Jumlah Scaled</th>
                    <th className="qt-num">Biaya</th>
                  </tr>
                </thead>
                <tbody>
                  {result.lines.map((line) => (
                    <tr key={line.id}>
                      <td>{line.name}</td>
                      <td className="qt-num num">
                        {fixed2(line.quantity)} {line.unit}
                      </td>
                      <td className="qt-num num">{rupiah(line.cost)}</td>
                    </tr>
                  ))}
                </tbody>
                <tfoot>
                  <tr>
                    <th scope="row" colSpan={2}>
                      Total ({target} porsi)
                    </th>
                    <td className="qt-num num" data-testid="portion-total">
                      {rupiah(result.total)}
                    </td>
                  </tr>
                  <tr>
                    <th scope="row" colSpan={2}>
                      Biaya per porsi
                    </th>
                    <td className="qt-num num" data-testid="portion-per">
                      {rupiah(result.perPortion)}
                    </td>
                  </tr>
                </tfoot>
              </table>
            </div>
          ) : (
            <p className="qt-empty">Resep ini belum punya daftar bahan</p>
          )}
        </>
      )}
      <p className="qt-footnote">
        Biaya = jumlah bahan × harga rata-rata per unit dari katalog bahan. Harga stok aktual (per lot) lebih akurat.
      </p>
    </div>
  );
}
