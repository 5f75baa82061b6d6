import { useRef, type ReactNode } from "react";
import { ImagePlus, Plus, Trash2, X } from "lucide-react";
import {
  AGE_GROUPS,
  AGE_GROUP_LABEL,
  CATEGORY_LABEL as RECIPE_CATEGORY_LABEL,
  DIFFICULTIES,
  RECIPE_CATEGORIES,
  type AgeGroup,
  type Difficulty,
  type RecipeCategory,
} from "@/entities/recipe";
import { formatNumber, formatRupiah } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";
import {
  Button,
  Card,
  CardHeading,
  DataTable,
  Input,
  RowAction,
  RowActions,
  RowActionsHead,
  Select,
  Textarea,
} from "@/shared/ui";
import { calcItem, parseBaseServing, parseMinutes, parseQuantity } from "../model/editor";
import { NumberText } from "./NumberText";
import { useRecipeEditor } from "./RecipeEditorProvider";

export const DIFFICULTY_LABEL: Record<Difficulty, string> = {
  EASY: "Mudah",
  MEDIUM: "Sedang",
  HARD: "Sulit",
};

export function Field({
  label,
  required,
  children,
  className,
}: {
  label: string;
  required?: boolean;
  children: ReactNode;
  className?: string;
}) {
  return (
    <label className={`re-field ${className ?? ""}`}>
      <span className="re-field__label">
        {label}
        {required && (
          <span className="re-field__req" aria-hidden="true">
            *
          </span>
        )}
      </span>
      {children}
    </label>
  );
}

const kcalText = (v: number) => formatNumber(roundHalfUp(v));
const gramText = (v: number) => `${toFixedHalfUp(v, 1)}g`;
const costText = (v: number) => formatRupiah(roundHalfUp(v));

export function BasicInfoCard() {
  const { state, actions } = useRecipeEditor();
  const { form, ui } = state;
  const fileRef = useRef<HTMLInputElement>(null);

  return (
    <Card className="re-card">
      <CardHeading title="Informasi Dasar" />
      <div className="re-basic">
        <div className="re-cover">
          {form.imageDataUrl ? (
            <div className="re-cover__tile re-cover__tile--image">
              <img src={form.imageDataUrl} alt="Foto cover resep" />
              <button
                type="button"
                className="re-cover__remove"
                aria-label="Hapus foto cover"
                title="Hapus foto cover"
                onClick={() => actions.setForm({ imageDataUrl: null })}
              >
                <X size={12} aria-hidden="true" />
              </button>
            </div>
          ) : (
            <button
              type="button"
              className="re-cover__tile"
              title="Klik untuk upload foto cover (JPG/PNG max 5MB)"
              disabled={ui.imageProcessing}
              onClick={() => fileRef.current?.click()}
            >
              <ImagePlus size={20} aria-hidden="true" />
              <span>{ui.imageProcessing ? "Memproses…" : "Upload Foto"}</span>
            </button>
          )}
          <input
            ref={fileRef}
            type="file"
            accept="image/*"
            hidden
            data-testid="recipe-cover-input"
            onChange={(e) => {
              const file = e.target.files?.[0];
              // Reset so picking the same file again fires a change.
              e.target.value = "";
              void actions.handleImagePick(file);
            }}
          />
        </div>
        <div className="re-basic__fields">
          <Field label="Nama Resep" required>
            <Input
              value={form.name}
              placeholder="Contoh: Nasi Ayam Goreng + Sayur Bayam"
              onChange={(e) => actions.setForm({ name: e.target.value })}
            />
          </Field>
          <Field label="Deskripsi">
            <Textarea
              rows={2}
              value={form.description}
              onChange={(e) => actions.setForm({ description: e.target.value })}
            />
          </Field>
          <div className="re-row re-row--4">
            <Field label="Kategori">
              <Select
                value={form.category}
                onChange={(e) => actions.setForm({ category: e.target.value as RecipeCategory })}
              >
                {RECIPE_CATEGORIES.map((c) => (
                  <option key={c} value={c}>
                    {RECIPE_CATEGORY_LABEL[c]}
                  </option>
                ))}
              </Select>
            </Field>
            <Field label="Kelompok Usia">
              <Select
                value={form.targetAgeGroup}
                onChange={(e) => actions.setForm({ targetAgeGroup: e.target.value as AgeGroup })}
              >
                {AGE_GROUPS.map((g) => (
                  <option key={g} value={g}>
                    {AGE_GROUP_LABEL[g]}
                  </option>
                ))}
              </Select>
            </Field>
            <Field label="Porsi Dasar">
              <NumberText
                min={1}
                step={1}
                value={form.baseServingSize}
                parse={parseBaseServing}
                onValue={(v) => actions.setForm({ baseServingSize: v })}
              />
            </Field>
            <Field label="Tingkat">
              <Select
                value={form.difficulty}
                onChange={(e) => actions.setForm({ difficulty: e.target.value as Difficulty })}
              >
                {DIFFICULTIES.map((d) => (
                  <option key={d} value={d}>
                    {DIFFICULTY_LABEL[d]}
                  </option>
                ))}
              </Select>
            </Field>
          </div>
          <div className="re-row re-row--3">
            <Field label="Cuisine">
              <Input value={form.cuisine} onChange={(e) => actions.setForm({ cuisine: e.target.value })} />
            </Field>
            <Field label="Prep (menit)">
              <NumberText
                min={0}
                step={1}
                value={form.prepTime}
                parse={parseMinutes}
                onValue={(v) => actions.setForm({ prepTime: v })}
              />
            </Field>
            <Field label="Cook (menit)">
              <NumberText
                min={0}
                step={1}
                value={form.cookTime}
                parse={parseMinutes}
                onValue={(v) => actions.setForm({ cookTime: v })}
              />
            </Field>
          </div>
          <div className="re-field">
            <span className="re-field__label">Tag</span>
            <div className="re-tags">
              {form.tags.map((t) => (
                <button
                  key={t}
                  type="button"
                  className="re-tag"
                  title="Klik untuk hapus"
                  onClick={() => actions.removeTag(t)}
                >
                  #{t}
                  <X size={10} aria-hidden="true" />
                </button>
              ))}
              <Input
                className="re-tags__input"
                value={ui.tagInput}
                placeholder="tambah tag…"
                aria-label="Tag baru"
                onChange={(e) => actions.setUi({ tagInput: e.target.value })}
                onKeyDown={(e) => {
                  if (e.key === "Enter") {
                    e.preventDefault();
                    actions.addTag();
                  }
                }}
              />
              <Button variant="secondary" size="icon" aria-label="Tambah tag" onClick={actions.addTag}>
                <Plus size={14} aria-hidden="true" />
              </Button>
            </div>
          </div>
        </div>
      </div>
    </Card>
  );
}

export function IngredientsCard() {
  const { state, actions, meta } = useRecipeEditor();
  const { items, ui } = state;
  const togglePicker = () => actions.setUi({ pickerOpen: !ui.pickerOpen });

  return (
    <Card className="re-card">
      <CardHeading title="Bahan Baku">
        <span className="re-muted">
          {items.length} bahan · {formatNumber(meta.portions)} porsi
        </span>
        <Button variant="secondary" leftIcon={<Plus size={14} />} onClick={togglePicker}>
          Tambah Bahan
        </Button>
      </CardHeading>

      {ui.pickerOpen && (
        <div className="re-picker" data-testid="ingredient-picker">
          <div className="re-picker__head">
            <span className="re-picker__caption">Pilih Bahan dari TKPI</span>
            <Button
              variant="ghost"
              leftIcon={<Plus size={14} />}
              onClick={() => actions.setUi({ ingredientFormOpen: true })}
            >
              Tambah Bahan Baru
            </Button>
          </div>
          {meta.ingredientsLoading ? (
            <p className="re-muted re-picker__note">Memuat ingredient…</p>
          ) : meta.availableIngredients.length === 0 ? (
            <div className="re-picker__empty">
              <strong>Bahan tidak ada di katalog?</strong>
              <span>Pakai tombol "Tambah Bahan Baru" untuk menambahkannya ke katalog, lalu pilih untuk resep ini.</span>
            </div>
          ) : (
            <ul className="re-picker__list sorvel-scroll">
              {meta.availableIngredients.map((ing) => (
                <li key={ing.id}>
                  <button type="button" className="re-picker__item" onClick={() => actions.addItem(ing)}>
                    <span className="re-picker__main">
                      <span className="re-picker__name">{ing.name}</span>
                      <span className="re-picker__meta">
                        {ing.id} · {ing.caloriesPer100g ? `${ing.caloriesPer100g} kcal/100g` : "no nutrition"}
                      </span>
                    </span>
                    <span className="re-picker__price">
                      {ing.averagePricePerUnit ? `${formatRupiah(ing.averagePricePerUnit)}/${ing.unit}` : "—"}
                    </span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}

      {items.length === 0 ? (
        <div className="re-empty">
          <strong>Belum ada bahan</strong>
          <span>Pilih bahan dari katalog TKPI untuk mulai kalkulasi nutrisi</span>
          <Button leftIcon={<Plus size={14} />} onClick={() => actions.setUi({ pickerOpen: true })}>
            Tambah Bahan
          </Button>
        </div>
      ) : (
        <DataTable className="re-items" aria-label="Bahan resep">
          <thead>
            <tr>
              <th className="re-items__namecell">Bahan</th>
              <th>Jumlah</th>
              <th className="num">Kalori</th>
              <th className="num">Protein</th>
              <th className="num">Biaya</th>
              <RowActionsHead />
            </tr>
          </thead>
          <tbody>
            {items.map((it) => {
              const ing = meta.ingMap.get(it.ingredientId);
              const line = calcItem(ing, it.quantity);
              return (
                <tr key={it.tempId} data-ingredient={it.ingredientId}>
                  <td className="re-items__namecell">
                    <div className="re-items__name">{ing?.name ?? "(unknown)"}</div>
                    <div className="re-muted re-items__meta">
                      {it.ingredientId} · {ing?.unit ?? "—"}
                    </div>
                  </td>
                  <td>
                    <div className="re-qty">
                      <NumberText
                        aria-label={`Jumlah ${ing?.name ?? it.ingredientId}`}
                        className="re-qty__input"
                        min={0}
                        step={0.01}
                        value={it.quantity}
                        parse={parseQuantity}
                        onValue={(v) => actions.setItemQty(it.tempId, v)}
                      />
                      <span className="re-muted">{ing?.unit ?? ""}</span>
                    </div>
                  </td>
                  <td className="num">{kcalText(line.kcal)}</td>
                  <td className="num">{gramText(line.p)}</td>
                  <td className="num">{costText(line.cost)}</td>
                  <RowActions>
                    <RowAction
                      danger
                      label="Hapus bahan"
                      icon={<Trash2 size={14} aria-hidden="true" />}
                      onClick={() => actions.removeItem(it.tempId)}
                    />
                  </RowActions>
                </tr>
              );
            })}
          </tbody>
          <tfoot>
            <tr className="re-items__total">
              <td colSpan={2}>Total batch ({formatNumber(meta.portions)} porsi)</td>
              <td className="num">{kcalText(meta.totals.kcal)}</td>
              <td className="num">{gramText(meta.totals.p)}</td>
              <td className="num">{costText(meta.totals.cost)}</td>
              <RowActions>{null}</RowActions>
            </tr>
          </tfoot>
        </DataTable>
      )}
    </Card>
  );
}

export function StepsCard() {
  const { state, actions } = useRecipeEditor();
  const { steps } = state.form;
  return (
    <Card className="re-card">
      <CardHeading title="Langkah Memasak">
        <Button variant="secondary" leftIcon={<Plus size={14} />} onClick={actions.addStep}>
          Tambah Langkah
        </Button>
      </CardHeading>
      <ol className="re-steps">
        {steps.map((s, i) => (
          <li key={i} className="re-step">
            <span className="re-step__num" aria-hidden="true">
              {i + 1}
            </span>
            <Textarea
              rows={2}
              value={s}
              aria-label={`Langkah ${i + 1}`}
              placeholder={`Langkah ${i + 1} — apa yang dilakukan, suhu/durasi, dll`}
              onChange={(e) => actions.setStep(i, e.target.value)}
            />
            <Button
              variant="danger-ghost"
              size="icon"
              aria-label="Hapus langkah"
              title="Hapus langkah"
              disabled={steps.length <= 1}
              onClick={() => actions.removeStep(i)}
            >
              <Trash2 size={14} aria-hidden="true" />
            </Button>
          </li>
        ))}
      </ol>
    </Card>
  );
}
