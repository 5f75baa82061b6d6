import { useRef, useState } from "react";
import { getRecipeWithIngredients, useRecipes, type RecipeWithIngredients } from "@/entities/recipe";
import { Button, FormField, FormGrid, Input, Modal, Select } from "@/shared/ui";
import { fixed2, rupiah, scaleRecipe, scalerTarget } from "../model/calculators";
import type { CalculatorModalProps } from "./AkgCalculatorModal";

const INITIAL_TARGET = "100";

export function RecipeScalerModal({ open, onClose }: CalculatorModalProps) {
  const [recipeId, setRecipeId] = useState("");
  const [targetText, setTargetText] = useState(INITIAL_TARGET);
  const [loaded, setLoaded] = useState<RecipeWithIngredients | null>(null);
  const [loading, setLoading] = useState(false);
  // Only the latest choice may fill the result.
  const latest = useRef(0);

  const close = () => {
    latest.current++;
    setRecipeId("");
    setTargetText(INITIAL_TARGET);
    setLoaded(null);
    setLoading(false);
    onClose();
  };

  const choose = async (id: string) => {
    setRecipeId(id);
    const ticket = ++latest.current;
    if (!id) {
      setLoaded(null);
      setLoading(false);
      return;
    }
    setLoading(true);
    try {
      const recipe = await getRecipeWithIngredients(id);
      if (ticket === latest.current) setLoaded(recipe);
    } catch (error) {
      console.warn("[recipe-scaler] load failed:", error);
    } finally {
      if (ticket === latest.current) setLoading(false);
    }
  };

  return (
    <Modal
      open={open}
      onClose={close}
      title="Recipe Scaler — Hitung Bahan untuk Porsi Custom"
      description="Pilih resep, masukin target porsi, lihat BOM scaled real-time."
      size="lg"
      footer={
        <Button variant="secondary" onClick={close}>
          Tutup
        </Button>
      }
    >
      {open && (
        <ScalerBody
          recipeId={recipeId}
          onChoose={(id) => void choose(id)}
          targetText={targetText}
          onTarget={setTargetText}
          loaded={loaded}
          loading={loading}
        />
      )}
    </Modal>
  );
}

function ScalerBody({
  recipeId,
  onChoose,
  targetText,
  onTarget,
  loaded,
  loading,
}: {
  recipeId: string;
  onChoose: (id: string) => void;
  targetText: string;
  onTarget: (text: string) => void;
  loaded: RecipeWithIngredients | null;
  loading: boolean;
}) {
  const recipes = useRecipes();
  const result = loaded ? scaleRecipe(loaded, scalerTarget(targetText)) : null;

  return (
    <div className="qt-calc">
      <FormGrid>
        <FormField label="Pilih Resep">
          <Select value={recipeId} onChange={(e) => onChoose(e.target.value)}>
            <option value="">— Pilih resep dari Bank Resep —</option>
            {(recipes.data ?? []).map((r) => (
              <option key={r.id} value={r.id}>
                {r.name} (baseline {r.baseServingSize} porsi)
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="Target Porsi" hint="Yang ingin dimasak hari ini">
          <Input
            type="number"
            inputMode="numeric"
            step={10}
            min={0}
            value={targetText}
            onChange={(e) => onTarget(e.target.value)}
          />
        </FormField>
      </FormGrid>

      {!recipeId ? (
        <p className="qt-empty">Pilih resep dari dropdown di atas untuk mulai scaling.</p>
      ) : loading ? (
        <p className="qt-empty">Memuat detail resep…</p>
      ) : result ? (
        <>
          <div className="qt-tiles">
            <div className="qt-tile">
              <span className="qt-tile__label">Baseline</span>
              <span className="qt-tile__value display num">{result.base} porsi</span>
            </div>
            <div className="qt-tile">
              <span className="qt-tile__label">Multiplier</span>
              <span className="qt-tile__value display num" data-testid="scaler-ratio">
                ×{fixed2(result.ratio)}
              </span>
            </div>
            <div className="qt-tile qt-tile--accent">
              <span className="qt-tile__label">Est. Biaya Bahan</span>
              <span className="qt-tile__value display num" data-testid="scaler-total">
                {rupiah(result.total)}
              </span>
            </div>
          </div>
          <div className="qt-table-wrap">
            <table className="qt-table" data-testid="scaler-table">
              <thead>
                <tr>
                  <th>Bahan</th>
                  <th className="qt-num">Jumlah</th>
                  <th className="qt-num">Biaya Est.</th>
                </tr>
              </thead>
              <tbody>
                {result.lines.length === 0 ? (
                  <tr>
                    <td colSpan={3} className="qt-empty">
                      Recipe ini belum punya bahan. Tambah dulu di Recipe Builder.
                    </td>
                  </tr>
                ) : (
                  result.lines.map((line) => (
                    <tr key={line.id}>
                      <td>{line.name}</td>
                      <td className="qt-num num">
                        {fixed2(line.quantity)} {line.unit}
                      </td>
                      <td className="qt-num num">{rupiah(line.cost)}</td>
                    </tr>
                  ))
                )}
              </tbody>
            </table>
          </div>
          <p className="qt-footnote">
            Scaling bersifat linear. Untuk batch di atas 500 porsi, tambahkan allowance untuk overhead masak
            (penyusutan, sisa di panci). Estimasi biaya per porsi mengacu pada harga baseline resep.
          </p>
        </>
      ) : null}
    </div>
  );
}
